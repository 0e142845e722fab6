#pragma once

#include <QLabel>

namespace fracbase {

// What the pictures' colours, boxes and words mean, a line to each picture,
// as text in the layout, so that a screen reader finds it too. The same
// words stand as What's This on the pictures. Its accessible name is its
// text, which a screen reader says.
class TLegend final : public QLabel {
  Q_OBJECT
 public:
  explicit TLegend(QWidget* parent);
};

// What's This of each picture: what it shows and the words on it.
QString BitsRowWhatsThis();
QString NumberLineWhatsThis();
QString CutWhatsThis();

}  // namespace fracbase
