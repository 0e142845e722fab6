#pragma once

#include <QAccessibleInterface>

namespace fracbase {

class EntryBoxEditor;

// The editor's box for assistive technology: a text entry with its whole
// text, in either mode (Qt's own interface would show a long text as an
// empty password field), editing through the editor.
QAccessibleInterface* NewEntryBoxAccessible(EntryBoxEditor* editor);

}  // namespace fracbase
