#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/process.h"
#include "support/folders.h"

/// The real program on a device of its own, whose data folder lasts from one start to the next.
/// The output of the last start is printed when the test fails.
class InstalledClient : public testing::Test {
protected:
    const TempFolder data;
    std::string package = BuildFolder() / "content/package";

    /// A script file that wins over the package's, as one from an update does.
    void WriteScript(const std::string& fileName, std::string_view text) const {
        data.Write("files/Data/Lua/" + fileName + ".bytes", text);
    }

    /// Starts it headless. An earlier start is killed if it still runs.
    Process& Start(std::vector<std::string> options) {
        options.insert(options.begin(), {ZENTHO_PROGRAM, "--package", package, "--data", data.Path(), "--headless"});
        mProcess.reset();
        return *(mProcess = std::make_unique<Process>(options));
    }

    void TearDown() override {
        if (HasFailure() && mProcess) std::cout << "The client wrote:\n" << mProcess->Output();
    }

private:
    std::unique_ptr<Process> mProcess;
};
