// Window tests need an application object; they run on Qt's offscreen
// platform unless another one is asked for. Where the session has no runtime
// folder, Qt would make one in the system's temporary folder and leave it
// there: the tests give it a scratch folder of their own instead.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/campaign_fixture.h"
#include "tests/support/program_start.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<talvar::test::TempFolder> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<talvar::test::TempFolder>();
        std::filesystem::permissions(runtime->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        qputenv("XDG_RUNTIME_DIR", runtime->path().c_str());
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        // Every test starts from the state the program starts in.
        talvar::test::ResetToProgramStartBeforeEachTest();
        result = RUN_ALL_TESTS();
    }
    return result;
}
