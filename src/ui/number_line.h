#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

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
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Mark {
    double at = 0;  // in steps from the float
    QString label;
  };
  struct Scale;
  enum class Side { Above, Below };
  // The floats' ticks, below to above, each with its label.
  std::vector<Mark> Ticks() const;
  // Room on either side of the line for the widest label.
  static qreal Margin(const QFontMetricsF& metrics);
  Scale ScaleOf(const QFontMetricsF& metrics) const;
  void Resized();
  void DrawAxis(QPainter& painter, const Scale& scale) const;
  void DrawTicks(QPainter& painter, const Scale& scale) const;
  void DrawMark(QPainter& painter, const Scale& scale, const Mark& mark, Side side) const;

  bool shown_ = false;
  std::optional<double> below_;
  std::optional<double> above_;
  Mark entry_;
  Mark extended_;
  QSize laid_out_;
};

}  // namespace fracbase
