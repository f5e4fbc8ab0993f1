// One hidden GL window per test program, made with SDL's offscreen driver (Mesa through EGL)
// or, failing that, the default driver (a real or Xvfb display). Tests skip, saying why, when
// neither gives a context.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/render_window.h"

namespace hm::test {

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (window || !reason.empty())
            return;
        for (const char* driver : {"offscreen", ""}) {
            WindowOptions options;
            options.Width = 64;
            options.Height = 64;
            options.IsHidden = true;
            options.IsVsync = false;
            options.VideoDriver = driver;
            options.AllowNoDisplay = true;
            std::string error;
            // Kept for the whole program and never closed: closing unloads the GL driver, whose
            // own few bytes the leak checker would then report from an unknown module.
            window = RenderWindow::Create(options, error).release();
            if (window)
                return;
            reason += std::string(*driver ? driver : "default") + " driver: " + error + "; ";
        }
    }

    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no OpenGL context in this environment (" << reason
                         << "); run with Mesa installed, e.g. SDL_VIDEODRIVER=offscreen";
        window->MakeCurrent();
    }

    static inline RenderWindow* window = nullptr;
    static inline std::string reason;
};

} // namespace hm::test
