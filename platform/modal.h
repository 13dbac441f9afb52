// Modal forms: created by the routine that opens them, shown until they
// close, read and freed before that routine returns.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace talvar::platform {

// Runs a dialog modally and returns the result it closed with. While a modal
// hook is set (tests), the hook runs instead: it may work the dialog's
// controls and returns the result.
int ExecModal(QDialog& dialog);

using ModalHook = std::function<int(QDialog& dialog)>;
ModalHook SetModalHook(ModalHook hook);  // returns the previous hook

class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook) : previous_(SetModalHook(std::move(hook))) {}
    ~ScopedModalHook() { SetModalHook(std::move(previous_)); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};

// Creates a T from the arguments, shows it modally, frees it and returns the
// result it closed with.
template <class T, class... Args>
int ShowModalForm(Args&&... args) {
    std::unique_ptr<T> form = std::make_unique<T>(std::forward<Args>(args)...);
    return ExecModal(*form);
}

// The same, with `setup(T&)` run before the form is shown and `read(T&, int
// result)` run after it closed and before it is freed; returns what `read`
// returns.
template <class T, class Setup, class Read, class... Args>
auto ShowModalFormWith(Setup&& setup, Read&& read, Args&&... args) {
    std::unique_ptr<T> form = std::make_unique<T>(std::forward<Args>(args)...);
    setup(*form);
    const int result = ExecModal(*form);
    return read(*form, result);
}

// A question with Yes and No buttons; true for Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);
// An information box with OK.
void Inform(QWidget* parent, const QString& title, const QString& text);

}  // namespace talvar::platform
