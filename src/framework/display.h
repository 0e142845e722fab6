#pragma once

#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fracbase {

// Brings Qt up through create. Qt aborts the process when it reaches no
// display; instead, one line of ours goes to standard error, naming the
// display that was looked for, and the process exits with status 1:
//   fracbase: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set
// A platform the user asked for (QT_QPA_PLATFORM, -platform, -display) is
// tried as asked; should it fail, Qt's own reasons are printed before our line.
std::unique_ptr<QApplication> OpenDisplay(const std::function<std::unique_ptr<QApplication>()>& create,
                                          const std::string& program, const std::vector<std::string>& arguments);

}  // namespace fracbase
