#pragma once

namespace fracbase {

// Tells Qt's accessibility layer how to present the framework's classes to
// assistive technology: a form as a frame named by its caption (Qt would
// offer a plain widget as a filler), the entry box as its editor presents it
// (entry_box/entry_box_accessibility.h).
void InstallAccessibility();

}  // namespace fracbase
