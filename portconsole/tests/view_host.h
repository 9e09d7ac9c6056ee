// portconsole.so in the stand-in Stellwark with the switch unit alone (tests/data/switch.toml, the
// sample switch agent), fresh for every test: the views are opened, driven and read as an operator and
// the host see them.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>
#include <win32_test.h>

#include <agent/agent.h>
#include <hostapi/cvclasses.h>
#include <hostapi/hostapi.h>
#include <skgui/host.h>
#include <skmgmt/host.h>
#include <skutil/host.h>
#include <stellwark/Host.h>

namespace pcview {

// SK_SOURCE_DIR must be set before the tests run, since the result of getenv goes straight into a
// std::string.
inline std::string sourcePath(const std::string& rel) { return std::string(getenv("SK_SOURCE_DIR")) + "/portconsole/" + rel; }

// A file that can't be opened gives a marker text, so a comparison tells it from an empty file.
inline std::string readFile(const std::string& path) {
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return "<no file>";
    std::string text;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    return text;
}

class SwitchHost : public ::testing::Test {
protected:
    SwitchHost() {
        host_ = std::make_unique<stellwark::Host>(out_, err_);
        stellwark::HostOptions options;
        options.pluginDir = getenv("SK_BIN_DIR");
        options.plugins = {"portconsole"};
        options.pluginsRequired = true;
        options.chassisFile = sourcePath("tests/data/switch.toml");
        host_->start(options);
        // Whatever the start itself logged is dropped here, so errors() gives a test only what
        // came after it.
        skmgmt::clearHostLog();
        skmgmt::clearNotices();
    }
    ~SwitchHost() override {
        host_->shutdown();
        // Members are destroyed only after this body has run. Without the explicit reset the leak
        // counts below would be read while the host still exists.
        host_.reset();
        EXPECT_EQ(leaks_.leakedBlocks(), 0u) << "host memory left after the views closed";
        EXPECT_EQ(leaks_.badFrees(), 0u);
        skgui::resetForTests();
        skmgmt::reset();
        win32test::Reset();
    }

    // Opens a view of slot 1; the view's window.
    HWND open(const std::string& name, int port = 0) {
        skgui::OpenResult r = host_->openView(name, 1, port);
        // The function returns a value, so an ASSERT can't be used; after a failed open the test
        // goes on with whatever view came back.
        EXPECT_EQ(r.status, skgui::OpenStatus::Opened) << r.message;
        view_ = r.view;
        return window();
    }
    HWND window() const { return view_ ? skgui::viewInfo(view_).window : nullptr; }
    // view_ keeps its value when a view closes, so the plugin in the view's info decides.
    bool isOpen() const { return view_ && skgui::viewInfo(view_).plugin != nullptr; }
    HWND item(int id) const { return GetDlgItem(window(), id); }
    std::string text(int id) const { return win32test::Text(item(id)); }
    // A missing button gives -1, which keeps it apart from a button in state 0.
    static int state(HWND button) { return button ? (int)SendMessageA(button, SPBM_GETSTATE, 0, 0) : -1; }
    CV_DATABLOCK* block() const { return view_ ? view_->dataBlock : nullptr; }

    std::shared_ptr<agent::Agent> unit() const {
        const uint8_t address[4] = {10, 20, 0, 1};
        return skmgmt::agentAt(address);
    }
    // The SET lines of the agent's transcript since the last call.
    std::vector<std::string> sets() {
        std::vector<std::string> out;
        std::istringstream lines(unit()->transcriptText());
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("SET ", 0) == 0) out.push_back(line);
        // This clears the whole transcript, so lines other than SET are gone as well after a call.
        unit()->clearTranscript();
        return out;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : win32test::MessageBoxes()) out.push_back(b.caption + ": " + b.text);
        return out;
    }
    std::vector<std::string> errors() const { return skmgmt::logTexts(skmgmt::LogLevel::Error); }

    // Declared before host_, so it is built first and destroyed last.
    skutil::LeakCheck leaks_;
    // The host is given both streams by name, so they are declared ahead of it and outlive it.
    std::ostringstream out_, err_;
    std::unique_ptr<stellwark::Host> host_;
    // The view opened last. A second open() replaces it, and the helpers above then speak of the
    // new one.
    HCV_UIVIEW view_ = nullptr;
};

} // namespace pcview
