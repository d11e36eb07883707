/*
 * Fills a fresh clone of the stored operation with the sources' curves on each update and writes
 * it to the targets, except the source that caused the update.
 */
#include "datamodel/links/MultipleCaptureCurveLink.h"

#include "math/FunctionsLibrary.h"

namespace Quarx::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : m_operation(std::make_unique<Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>>()) {
}

void CMultipleCaptureCurveLink::SetOperation(const Math::CFunctionsAggregate& operation) {
    m_operation.reset(operation.CloneAggregate());
    // Members that came with the operation are dropped, since each update supplies its own.
    m_operation->SetCount(0);
    UpdateAfterSetting();
}

void CMultipleCaptureCurveLink::Update(IConstCaptureCurve* cause) {
    // The members are clones, because writing a target that is also a source frees that source's curve.
    const std::unique_ptr<Math::CFunctionsAggregate> combined(m_operation->CloneAggregate());
    combined->SetOwned(true);
    combined->SetCount(static_cast<int>(GetSources().size()));
    // A source added twice gets two places, so a sum counts its curve twice.
    for (int index = 0; const IConstCaptureCurve* source : GetSources())
        combined->SetFunction(index++, source->GetValue().Clone());
    ForEachTarget(cause, [&](ICaptureCurve& target) { target.SetValue(*combined); });
}

} // namespace Quarx::DataModel::Objects
