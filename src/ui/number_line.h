#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "facts/explain.h"
#include "facts/explanation_words.h"
#include "facts/float_steps.h"
#include "facts/picture_facts.h"

class QFontMetricsF;
class QPainter;
class QPainterPath;

namespace fracbase {

// The float and its neighbours as ticks one step apart (half a step below a
// power of two), each named with its shortest decimal under the line, the
// entry and the extended value marked to scale between them, each labelled
// with its distance in steps, and the size of a step. Every label has a row
// of its own and the marks stop short of the ticks, so nothing hides
// another. Its accessible description says the same in words.
class TNumberLine final : public QWidget {
  Q_OBJECT
 public:
  explicit TNumberLine(QWidget* parent);
  void SetFacts(const EntryFacts& facts);
  // A float of any format; none for no float. Without a value on the way,
  // only the entry is marked.
  void SetPicture(const std::optional<PictureFacts>& facts);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // What is drawn where: each label, each mark's shape and each tick, as the
  // paint event places them.
  struct Drawn {
    enum class Kind { Label, Mark, Tick } kind;
    QString text;  // a label's
    QRectF box;
  };
  std::vector<Drawn> Layout() const;
  // Where the float a single rounding gives is marked, in steps; none when
  // it is the float.
  std::optional<double> SingleRoundingAt() const { return single_ ? std::optional<double>(single_->at) : std::nullopt; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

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
  struct Tick {
    double at = 0;
    QString name;
    QString value;
  };
  Scale ScaleOf(const QFontMetricsF& metrics) const;
  // The widest of a tick's name and value.
  qreal TickWidth(const QFontMetricsF& metrics, const Tick& tick) const;
  QSize NeededSize() const;
  // After what changes the size: the facts, the font (a zoom).
  void Resized();
  void DrawAxis(QPainter& painter, const Scale& scale) const;
  void DrawTicks(QPainter& painter, const Scale& scale) const;
  void DrawMark(QPainter& painter, const Scale& scale, const Mark& mark, Side side) const;
  // Where a label centred at x sits on its baseline, kept inside the widget.
  QRectF LabelBox(const Scale& scale, const QString& label, qreal x, qreal baseline) const;
  QPainterPath MarkShape(const Scale& scale, const Mark& mark, Side side) const;
  // Where a mark's label is centred: over the mark, or for the single
  // rounding's, beyond the entry's label on its side.
  qreal LabelCentre(const Scale& scale, const Mark& mark) const;

  ExplanationWords words_;
  bool shown_ = false;
  std::vector<Tick> ticks_;
  Mark entry_;
  Mark extended_;
  bool extended_shown_ = false;
  QString step_;
  QSize needed_;
  std::optional<Mark> single_;
};

}  // namespace fracbase
