/*
 * Builds and shows Qt's own file dialog for game files, unless a test hook is installed, in which
 * case the hook's answer is returned instead. The hook lives in one function-local static that
 * Choose reads and SetFileDialogHook swaps.
 */
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "platform/modal.h"

namespace talvar::platform {

namespace {

FileDialogHook& Hook() {
    static FileDialogHook hook;
    return hook;
}

QString Choose(QWidget* parent, FileDialogKind kind) {
    if (Hook()) return Hook()(kind, parent);
    std::unique_ptr<QFileDialog> dialog = MakeGameFileDialog(parent, kind);
    // Cancel, or any result but Accepted, yields an empty path.
    if (ExecModal(*dialog) != QDialog::Accepted) return {};
    const QStringList chosen = dialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

QString GameFileFilter() {
    return QStringLiteral("adx (*.adx)");
}

bool MatchesGameFileFilter(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".adx"), Qt::CaseInsensitive);
}

std::unique_ptr<QFileDialog> MakeGameFileDialog(QWidget* parent, FileDialogKind kind) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Qt's own dialog, so that the filter behaves the same everywhere: its
    // name filters ignore case unless told otherwise.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // Clearing CaseSensitive makes the name filter match ".ADX" as well as ".adx".
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setNameFilter(GameFileFilter());
    dialog->setDirectory(QDir::currentPath());
    if (kind == FileDialogKind::Open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // No overwrite prompt is shown when a save target exists.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    return dialog;
}

QString ChooseGameFileToOpen(QWidget* parent) {
    return Choose(parent, FileDialogKind::Open);
}

QString ChooseGameFileToSave(QWidget* parent) {
    return Choose(parent, FileDialogKind::Save);
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    // Moving out the old hook and returning it lets ScopedFileDialogHook put it back on
    // destruction.
    FileDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

}  // namespace talvar::platform
