// The window library's first unit; the main window and its dialogs join it
// in files of their own.
namespace talvar::ui {}
