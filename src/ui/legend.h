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
  // The words for a format that stores its leading 1 (x87) or not, and a
  // path through the extended format or another.
  void SetFormat(bool stored_lead, bool through_extended);
};

// What's This of each picture: what it shows and the words on it; by
// default binary32's through x87.
QString BitsRowWhatsThis(bool stored_lead = false);
QString NumberLineWhatsThis(bool through_extended = true);
QString CutWhatsThis();

}  // namespace fracbase
