// The magnifier's drawing without the main window: the test's own state, the renderer over the
// test double of the platform, and both views over a window that only records what the views ask
// of it. The state is the test's to set; the surfaces are read through the double. The screen is
// the real one unless a test gives the double another size before SetUp.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "MagnifierParts.h"
#include "RecordingWindow.h"
#include "SurfacePixels.h"
#include "TestPlatform.h"

class ViewFixture : public testing::Test, protected MagnifierParts<TestSurfaceOps, RecordingWindow> {
  protected:
    void SetUp() override {
        SetCreationDefaults(state, ops.CurrentScreenSize());
        renderer.CreateBorderPen();
        renderer.StartMagnifying(ops.CurrentDesktop());
        ASSERT_NE(ops.Output(), nullptr) << "the surfaces were not made";
    }

    void FillSnapshot(const std::function<std::uint32_t(int x, int y)>& pixel) { FillSurface(*ops.Snapshot(), pixel); }
    std::uint32_t OutputAt(int x, int y) { return PixelAt(*ops.Output(), x, y); }
    std::uint32_t SnapshotAt(int x, int y) { return PixelAt(*ops.Snapshot(), x, y); }
};
