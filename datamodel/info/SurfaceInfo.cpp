/*
 * Fills a surface's three axis descriptions and its default function, from separate parts or from
 * another surface.
 */
#include "datamodel/info/SurfaceInfo.h"

namespace Quarx::DataModel::Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                           const IConstParamInfo& yInfo, const IConstParamInfo& zInfo)
    : TFunctionInfo(name, comment) {
    SetXInfo(xInfo);
    SetYInfo(yInfo);
    SetZInfo(zInfo);
}

CSurfaceInfo& CSurfaceInfo::operator=(const CSurfaceInfo& source) {
    CopyFrom(source);
    return *this;
}

void CSurfaceInfo::CopyFrom(const IConstSurfaceInfo& source) {
    // The axes go in the order x, y, z, which is the order of the indices 0, 1, 2 that the getters
    // use.
    CopyFields(source, {&source.GetXInfo(), &source.GetYInfo(), &source.GetZInfo()}, &source.GetDefaultFunction());
}

} // namespace Quarx::DataModel::Objects
