#pragma once

#include "rtas-library/views/CustomView.h"

namespace QuarxExt::RTASPlugin {

/// Stands for the editor among the library's views. It has the editor's size and paints nothing under it.
class CRTASPluginView : public CCustomView {
protected:
    void DrawSelf(const Rect&) override {}
};

} // namespace QuarxExt::RTASPlugin
