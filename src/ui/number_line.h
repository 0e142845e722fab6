#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "facts/explain.h"

class QFontMetricsF;
class QPainter;

namespace fracbase {

// The float and its neighbours as ticks one step apart (half a step below a
// power of two), the entry and the extended value marked to scale between
// them, each labelled with its distance in steps. Its accessible description
// says the same in words.
class TNumberLine final : public QWidget {
  Q_OBJECT
 public:
  explicit TNumberLine(QWidget* parent);
  void SetFacts(const EntryFacts& facts);
  QSize sizeHint() const override;
  // Where the float a single rounding gives is marked, in steps; none when
  // it is the float.
  std::optional<double> SingleRoundingAt() const { return single_ ? std::optional<double>(single_->at) : std::nullopt; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Mark {
    double at = 0;  // in steps from the float
    QString label;
    // The float a single rounding gives, where it differs: its label beyond
    // the entry's, which lies halfway to it.
    bool single = false;
  };
  struct Scale;
  enum class Side { Above, Below };
  Scale ScaleOf(const QFontMetricsF& metrics) const;
  void DrawAxis(QPainter& painter, const Scale& scale) const;
  void DrawTicks(QPainter& painter, const Scale& scale) const;
  void DrawMark(QPainter& painter, const Scale& scale, const Mark& mark, Side side) const;

  bool shown_ = false;
  std::optional<double> below_;
  std::optional<double> above_;
  Mark entry_;
  Mark extended_;
  std::optional<Mark> single_;
};

}  // namespace fracbase
