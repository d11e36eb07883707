/*
 * Turns the parameters of a VST3 controller into capture objects and keeps their normalized values
 * for the processor. The collection reads ids and values once, then lends its capture objects the
 * controller and a pointer to their value slot. A value from the host is converted by the
 * controller, stored in the slot, told to the controller and then announced; an edit from the
 * plug-in enters through OnPerformEdit and is announced the same way. After Detach the objects
 * stay usable but no longer reach the controller.
 */
#include "hosting/vst3/VST3HostParams.h"

#include "platform/vst3/Guard.h"

#include "datamodel/info/ParamType.h"
#include "foundation/core/TextFunctions.h"
#include "hosting/vst3/VST3Bounds.h"
#include "platform/vst3/StringConvert.h"

#include <cmath>
#include <cstring>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;
using DataModel::Objects::kParamTypeBoolean;
using DataModel::Objects::kParamTypeInteger;
using DataModel::Objects::kParamTypeReal;

// Counts the calls in progress; the one that raises the counter from 0 to 1 is the outermost. When
// the plug-in reports an edit while SetValue is telling it one, the counter goes from 1 to 2 and
// the inner NotifyEdit stays silent, so listeners hear of the change once, from SetValue itself.
class CVST3HostParamAdapter::CReentrancyScope {
public:
    explicit CReentrancyScope(std::atomic<int>& counter) : m_counter(counter), m_outermost(++counter == 1) {}
    ~CReentrancyScope() { --m_counter; }
    CReentrancyScope(const CReentrancyScope&) = delete;
    CReentrancyScope& operator=(const CReentrancyScope&) = delete;

    bool IsOutermost() const { return m_outermost; }

private:
    std::atomic<int>& m_counter;
    const bool m_outermost;
};

CVST3HostParamAdapter::CVST3HostParamAdapter() = default;

CVST3HostParamAdapter::~CVST3HostParamAdapter() = default;

double CVST3HostParamAdapter::GetValue() const {
    return m_controller
               ? ToPlain(AskPlugin(ParamValue{0}, m_controller, &IEditController::getParamNormalized, m_info.id))
               : 0;
}

void CVST3HostParamAdapter::SetValue(double value) {
    if (!m_controller)
        return;
    const double normalized = ToNormalized(value);
    const double current = AskPlugin(ParamValue{0}, m_controller, &IEditController::getParamNormalized, m_info.id);
    // NaN compares unequal to everything, itself included, so without the extra tests it would
    // pass as a new value and reach the plug-in.
    if (normalized == current || std::isnan(normalized) || std::isnan(current))
        return;
    // Stored before the plug-in is told: if it answers by reporting a corrected value,
    // OnPerformEdit writes the same slot later and the correction stands.
    if (m_valueSlot)
        m_valueSlot->store(normalized, std::memory_order_relaxed);
    {
        // The scope must end with this block. If it were still open, NotifyEdit would raise the
        // counter to 2 and never notify.
        const CReentrancyScope scope(m_reentrancy);
        CallPlugin(m_controller, &IEditController::setParamNormalized, m_info.id, normalized);
    }
    NotifyEdit();
}

void CVST3HostParamAdapter::SetValueSilently(double value) {
    if (!m_controller)
        return;
    const double normalized = ToNormalized(value);
    if (m_valueSlot)
        m_valueSlot->store(normalized, std::memory_order_relaxed);
    const CReentrancyScope scope(m_reentrancy);
    CallPlugin(m_controller, &IEditController::setParamNormalized, m_info.id, normalized);
}

void CVST3HostParamAdapter::NotifyEdit() {
    const CReentrancyScope scope(m_reentrancy);
    if (scope.IsOutermost())
        m_valueChanged.Notify();
}

void CVST3HostParamAdapter::Capture() {
    // Captures are a state and not a count: two calls to Capture notify once, and a single Release
    // ends both.
    if (m_captured.exchange(1) == 0)
        m_captureEvent.Notify();
}

void CVST3HostParamAdapter::Release() {
    if (m_captured.exchange(0) == 1)
        m_releaseEvent.Notify();
}

void CVST3HostParamAdapter::Attach(IEditController* controller, int index, std::atomic<double>* valueSlot) {
    m_controller = controller;
    m_index = index;
    // Refresh reads the controller and the index through the owner, so both are set before it. It
    // also fills in the id that the conversions pass to the controller.
    m_description.Refresh();
    m_valueSlot = valueSlot;
}

void CVST3HostParamAdapter::Detach() {
    m_controller = nullptr;
    m_valueSlot = nullptr;
}

double CVST3HostParamAdapter::ToPlain(double normalized) const {
    return m_controller
               ? AskPlugin(ParamValue{0}, m_controller, &IEditController::normalizedParamToPlain, m_info.id, normalized)
               : 0;
}

double CVST3HostParamAdapter::ToNormalized(double plain) const {
    return m_controller
               ? AskPlugin(ParamValue{0}, m_controller, &IEditController::plainParamToNormalized, m_info.id, plain)
               : 0;
}

double CVST3HostParamAdapter::CVST3PositionMapper::ValueToPosition(double value) const {
    return m_owner.ToNormalized(value);
}

double CVST3HostParamAdapter::CVST3PositionMapper::PositionToValue(double position) const {
    return m_owner.ToPlain(position);
}

int CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetType() const {
    // The step count is one less than the number of values: 0 means continuous, 1 means two
    // states, and 3 means four values and so an integer.
    const int steps = m_owner.m_info.stepCount;
    if (steps == 1)
        return kParamTypeBoolean;
    return steps >= 2 ? kParamTypeInteger : kParamTypeReal;
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMin() const {
    return m_owner.ToPlain(0.0);
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetDefault() const {
    return m_owner.ToPlain(m_owner.m_info.defaultNormalizedValue);
}

double CVST3HostParamAdapter::CVST3ParamInfoAdapter::GetMax() const {
    return m_owner.ToPlain(1.0);
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::ToText(double value, char** text) const {
    *text = nullptr;
    IEditController* const controller = m_owner.m_controller;
    if (!controller)
        return;
    const ParamID id = m_owner.m_info.id;
    String128 converted{};
    // The controller formats normalized values, so the plain value is converted first.
    if (CallPlugin(controller, &IEditController::getParamStringByValue, id,
                   AskPlugin(ParamValue{0}, controller, &IEditController::plainParamToNormalized, id, value),
                   converted) != kResultOk) {
        DataModel::Objects::DefaultParamValueToText(value, text, GetType());
        return;
    }
    // An empty text is answered as null. Otherwise the caller gets a copy, since this string ends
    // with the call.
    const std::string utf8 = ToUTF8(converted);
    *text = utf8.empty() ? nullptr : Core::DuplicateText(utf8.c_str());
}

bool CVST3HostParamAdapter::CVST3ParamInfoAdapter::FromText(const char* text, double* value) const {
    IEditController* const controller = m_owner.m_controller;
    if (!controller || !text || !value)
        return false;
    // The controller takes a pointer to mutable characters, hence a named string of our own. The
    // output value is left untouched on failure.
    std::u16string converted = ToUTF16(text);
    ParamValue normalized = 0;
    const ParamID id = m_owner.m_info.id;
    if (CallPlugin(controller, &IEditController::getParamValueByString, id, converted.data(), normalized) != kResultOk)
        return false;
    *value = AskPlugin(ParamValue{0}, controller, &IEditController::normalizedParamToPlain, id, normalized);
    return true;
}

void CVST3HostParamAdapter::CVST3ParamInfoAdapter::Refresh() {
    IEditController* const controller = m_owner.m_controller;
    if (!controller)
        return;
    // The description sees its owner as const, but the parameter info it refreshes lives there.
    auto& owner = const_cast<CVST3HostParamAdapter&>(m_owner);
    CallPlugin(controller, &IEditController::getParameterInfo, owner.m_index, owner.m_info);
    m_name = ToUTF8(owner.m_info.title).c_str();
    m_unit = ToUTF8(owner.m_info.units).c_str();
    m_comment = m_name;
}

CVST3HostParamsAdapter::CVST3HostParamsAdapter(IEditController* controller)
    : m_controller(TPtr<IEditController>::Share(controller)) {
    if (!controller)
        return;
    const int count = BoundCount(AskPlugin(int32{0}, controller, &IEditController::getParameterCount), kMaxParameters);
    // Sized once: the capture objects keep pointers into this vector, and atomics cannot be moved,
    // so it must not grow later.
    m_values = std::vector<std::atomic<double>>(static_cast<size_t>(count));
    // An entry that keeps this id marks a parameter that the plug-in refused to describe;
    // RefreshValues skips it.
    m_ids.assign(static_cast<size_t>(count), kNoId);

    int lastAutomatable = -1;
    for (int index = 0; index < count; ++index) {
        ParameterInfo info{};
        if (CallPlugin(controller, &IEditController::getParameterInfo, index, info) != kResultOk)
            continue;
        if (info.flags & ParameterInfo::kCanAutomate) {
            m_automatable[info.id] = index;
            lastAutomatable = index;
        }
        m_all[info.id] = index;
        m_ids[index] = info.id;
        m_values[index] = AskPlugin(ParamValue{0}, controller, &IEditController::getParamNormalized, info.id);
    }

    // Capture objects have the same index as the plug-in's parameters, so gaps are filled too.
    // With five parameters of which 0 and 3 are automatable, objects 0 to 3 are made and parameter
    // 4 has only a value and an id.
    for (int index = 0; index <= lastAutomatable; ++index) {
        m_adapters.push_back(std::make_unique<CVST3HostParamAdapter>());
        m_adapters.back()->Attach(controller, index, &m_values[index]);
    }
}

CVST3HostParamsAdapter::~CVST3HostParamsAdapter() {
    Detach();
}

void CVST3HostParamsAdapter::RefreshValues() {
    if (!m_controller)
        return;
    for (int index = 0; index < GetParamCount(); ++index) {
        if (m_ids[index] != kNoId)
            m_values[index] =
                AskPlugin(ParamValue{0}, m_controller, &IEditController::getParamNormalized, m_ids[index]);
    }
}

int CVST3HostParamsAdapter::FindAutomatableIndex(ParamID id) const {
    return Find(m_automatable, id);
}

void CVST3HostParamsAdapter::OnPerformEdit(ParamID id, double normalized) {
    // The value is stored before anyone is notified, and also for parameters that cannot be
    // automated; those have no listeners told.
    if (const int index = Find(m_all, id); index >= 0)
        m_values[index].store(normalized, std::memory_order_relaxed);
    if (const int index = Find(m_automatable, id); index >= 0 && index < GetCount())
        m_adapters[index]->NotifyEdit();
}

void CVST3HostParamsAdapter::Detach() {
    // The capture objects hold bare pointers, so they drop them before the collection gives up its
    // reference.
    for (auto& adapter : m_adapters)
        adapter->Detach();
    m_controller.Reset();
}

int CVST3HostParamsAdapter::Find(const std::map<ParamID, int>& map, ParamID id) {
    const auto found = map.find(id);
    return found == map.end() ? -1 : found->second;
}

} // namespace Quarx::Audio::VST3Host
