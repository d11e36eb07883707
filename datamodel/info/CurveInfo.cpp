#include "datamodel/info/CurveInfo.h"

namespace Quarx::DataModel::Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                       const IConstParamInfo& yInfo, const Math::IFunction* defaultFunction)
    : TFunctionInfo(name, comment) {
    SetXInfo(xInfo);
    SetYInfo(yInfo);
    StoreDefault(defaultFunction);
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& source) {
    CopyFrom(source);
    return *this;
}

void CCurveInfo::SetDefaultFunction(const Math::IFunction& function) {
    StoreDefault(&function);
    NotifyChange();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& source) {
    CopyFields(source, {&source.GetXInfo(), &source.GetYInfo()}, &source.GetDefaultFunction());
}

} // namespace Quarx::DataModel::Objects
