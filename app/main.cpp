// Program entry: initialise the application, set its title, create the main
// window, run the message loop. The game's files are read from and written
// to the folder the program runs in.
#include <QApplication>

#include "engine/records/build_profile.h"
#include "ui/window/marengard.h"

#ifndef TALVAR_BUILD
#define TALVAR_BUILD Standard
#endif

int main(int argc, char** argv) {
    talvar::SetProfile(talvar::BuildKind::TALVAR_BUILD);
    const talvar::BuildProfile& profile = talvar::Profile();
    QApplication app(argc, argv);
    if (profile.title[0] != '\0') QApplication::setApplicationName(profile.title);
    QApplication::setQuitOnLastWindowClosed(false);

    talvar::ui::TMarengard window(profile);
    window.OnClosed = [] { QApplication::exit(0); };
    if (!window.FormCreate()) return 0;  // the player left at the options dialog
    window.show();
    return QApplication::exec();
}
