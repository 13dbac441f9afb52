// The open and save dialogs for game files (*.adx, in either case).
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace talvar::platform {

enum class FileDialogKind { Open, Save };

// The dialogs' filter: files ending in ".adx", matched without regard to case.
QString GameFileFilter();
bool MatchesGameFileFilter(const QString& fileName);

// A dialog set up for game files in the current folder; not shown.
std::unique_ptr<QFileDialog> MakeGameFileDialog(QWidget* parent, FileDialogKind kind);

// Shows the dialog modally and returns the chosen path, or an empty text when
// the player cancels.
QString ChooseGameFileToOpen(QWidget* parent);
QString ChooseGameFileToSave(QWidget* parent);

// Replaces the dialogs (for tests): while a hook is set, the two routines
// above call it instead of showing anything and return its answer.
using FileDialogHook = std::function<QString(FileDialogKind kind, QWidget* parent)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);  // returns the previous hook

class ScopedFileDialogHook {
public:
    explicit ScopedFileDialogHook(FileDialogHook hook)
        : previous_(SetFileDialogHook(std::move(hook))) {}
    ~ScopedFileDialogHook() { SetFileDialogHook(std::move(previous_)); }
    ScopedFileDialogHook(const ScopedFileDialogHook&) = delete;
    ScopedFileDialogHook& operator=(const ScopedFileDialogHook&) = delete;

private:
    FileDialogHook previous_;
};

}  // namespace talvar::platform
