/*
 * Keeps the settings that tie a parameter to a controller: it compares and copies them, stores
 * them in documents and reads older layouts back. Two functions at the end use a setting to turn a
 * controller position into a parameter value and back, through the parameter's position mapper and
 * the response curve.
 */
#include "audio/control/MIDICCSetting.h"

#include "datamodel/Helpers.h"
#include "datamodel/info/ParamInfo.h"
#include "foundation/serialization/VectorSerializers.h"
#include "math/Function.h"

#include <span>

namespace Quarx::Audio::Plugin {
namespace {

using DataModel::Objects::IConstParamInfo;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;
using Names = std::span<const char* const>;

// Documents below version 2 have no type, and those below 3 have one "enabled" switch in place of
// two.
constexpr int kVersionWithType = 2;
constexpr int kVersionWithAutomation = 3;
constexpr int kVersion = 3;

// Stored in documents.
constexpr const char* kCurveNames[DataModel::Objects::kCurveCount] = {
    "Log3", "Log2", "Log1", "Log0", "Square Root", "Log", "Linear", "Exp", "Square", "Exp0", "Exp1", "Exp2", "Exp3"};
// The index of a name is the code held in the field, so the order matters as much as the spelling.
constexpr const char* kTypeNames[] = {"CC", "NoteOnOff", "Note"};

// A code outside the table writes nothing and counts as a failure.
bool WriteName(IWriteDataStream& stream, const char* key, Names names, int code) {
    return code >= 0 && code < std::ssize(names) && stream.WriteString(key, names[code]);
}

// The inverse of `WriteName`: "Note" is found at index 2, which is stored. An unknown name leaves
// the field alone.
bool StoreCode(std::atomic<int>& field, Names names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        return false;
    field = static_cast<int>(found - names.begin());
    return true;
}

template <class T>
bool ReadField(const IReadDataStream& stream, const char* key, std::atomic<T>& field) {
    // The stream fills a plain variable, as it cannot write into an atomic. It starts from the
    // present value, which is stored back if the reader leaves it untouched.
    T value = field;
    bool read = false;
    if constexpr (std::is_same_v<T, bool>)
        read = stream.ReadBool(key, value);
    else
        read = Serialization::ReadItem(stream, key, value);
    field = value;
    return read;
}

/// The setting's range as positions of the parameter.
std::pair<double, double> GetTravel(const IConstParamInfo& info, const IMIDICCSetting& setting) {
    const auto& mapper = info.GetPositionMapper();
    return {mapper.ValueToPosition(setting.GetMin()), mapper.ValueToPosition(setting.GetMax())};
}

} // namespace

// The range is compared through `Differs` and not bit by bit. `m_automationDefault` takes no part,
// so two settings that differ only there are equal.
bool operator==(const IMIDICCSetting& a, const IMIDICCSetting& b) {
    return a.GetChannel() == b.GetChannel() && a.GetNumber() == b.GetNumber() &&
           a.IsMIDIEnabled() == b.IsMIDIEnabled() && a.IsAutomationEnabled() == b.IsAutomationEnabled() &&
           a.GetCurve() == b.GetCurve() && a.GetType() == b.GetType() && !DataModel::Differs(a.GetMin(), b.GetMin()) &&
           !DataModel::Differs(a.GetMax(), b.GetMax());
}

// Atomics cannot be assigned as members, so this is written by hand. It takes the values only: the
// listeners of both sides stay where they are, and are not notified.
CMIDICCSetting& CMIDICCSetting::operator=(const CMIDICCSetting& source) {
    CopyFrom(source);
    return *this;
}

void CMIDICCSetting::CopyFrom(const CMIDICCSetting& source) {
    m_automationDefault = source.m_automationDefault;
    CopyFields(source);
}

// Reads any implementation through its getters, and so leaves `m_automationDefault` to `CopyFrom`.
void CMIDICCSetting::CopyFields(const IMIDICCSetting& source) {
    m_channel = source.GetChannel();
    m_number = source.GetNumber();
    m_midiEnabled = source.IsMIDIEnabled();
    m_automationEnabled = source.IsAutomationEnabled();
    m_curve = source.GetCurve();
    m_type = source.GetType();
    m_minimum = source.GetMin();
    m_maximum = source.GetMax();
}

bool CMIDICCSetting::SerializeTo(IWriteDataStream& stream) const {
    // Joined with `&=` and not `&&`, so one failure does not keep the later fields from being
    // written.
    bool written = stream.WriteInt("channel", m_channel);
    written &= stream.WriteInt("version", kVersion);
    written &= stream.WriteInt("number", m_number);
    written &= stream.WriteBool("midiEnabled", m_midiEnabled);
    written &= stream.WriteBool("automationEnabled", m_automationEnabled);
    written &= WriteName(stream, "curve", kCurveNames, m_curve);
    written &= stream.WriteDouble("min", m_minimum);
    written &= stream.WriteDouble("max", m_maximum);
    written &= WriteName(stream, "type", kTypeNames, m_type);
    return written;
}

bool CMIDICCSetting::DeSerializeFrom(const IReadDataStream& stream) {
    // Compared at the end, so that a whole read notifies at most once, however many fields it
    // changed.
    const CMIDICCSetting before = *this;
    int version = 0;
    bool read = stream.ReadInt("version", version);
    // An undo difference is always of the present version, and leaves that out like all that did not change.
    if (stream.HasChanged())
        version = kVersion;

    read &= ReadField(stream, "channel", m_channel);
    read &= ReadField(stream, "number", m_number);
    read &= ReadSwitches(stream, version);
    read &= ReadCurve(stream);
    read &= ReadField(stream, "min", m_minimum);
    read &= ReadField(stream, "max", m_maximum);
    // For an older document the type keeps the value it had.
    if (version >= kVersionWithType) {
        Core::CCharString type;
        read &= stream.ReadText("type", type) && StoreCode(m_type, kTypeNames, type.View());
    }

    // Also reached when some field failed to read, since the others may have changed.
    if (*this != before)
        m_changed.Notify();
    return read;
}

bool CMIDICCSetting::ReadSwitches(const IReadDataStream& stream, int version) {
    // The single switch of older documents becomes the MIDI one, and automation takes this
    // setting's default.
    if (version < kVersionWithAutomation) {
        m_automationEnabled = m_automationDefault;
        return ReadField(stream, "enabled", m_midiEnabled);
    }
    const bool read = ReadField(stream, "midiEnabled", m_midiEnabled);
    // The read stands before `&& read`, so it happens even when the first one failed.
    return ReadField(stream, "automationEnabled", m_automationEnabled) && read;
}

bool CMIDICCSetting::ReadCurve(const IReadDataStream& stream) {
    Core::CCharString name;
    const bool isPresent = stream.ReadText("curve", name);
    if (isPresent && StoreCode(m_curve, kCurveNames, name.View()))
        return true;
    // An unknown name falls back to linear, and so does a missing one in a full document. In an
    // undo difference a missing name means no change, so the curve stays. The answer is false in
    // each case.
    if (isPresent || !stream.HasChanged())
        m_curve = DataModel::Objects::kCurveLinear;
    return false;
}

double MapPositionToParamValue(const IConstParamInfo& info, const IMIDICCSetting& setting, double position) {
    const auto [from, to] = GetTravel(info, setting);
    const double bent = DataModel::GetResponseCurve(setting.GetCurve()).curve->Evaluate(position);
    // The curve bends the position first, and the result is then spread over the travel. With a
    // travel from 0.2 to 0.6, a bent position of 0.5 gives 0.4, which the mapper turns into a
    // value. A travel from 0.6 to 0.2 works too, and runs downwards.
    return info.GetPositionMapper().PositionToValue((to - from) * bent + from);
}

double MapParamValueToPosition(const IConstParamInfo& info, const IMIDICCSetting& setting, double value) {
    const auto [from, to] = GetTravel(info, setting);
    double share = info.GetPositionMapper().ValueToPosition(value) - from;
    // Undoes the spreading: position 0.4 in a travel from 0.2 to 0.6 gives 0.2 / 0.4 = 0.5. When
    // both ends are the same the division is left out, as its divisor would be zero.
    if (DataModel::Differs(from, to))
        share /= to - from;
    // A value outside the range is held at the nearer end before the inverse curve sees it:
    // position 0.8 in that travel gives 1.5, taken as 1.
    return DataModel::GetResponseCurve(setting.GetCurve()).inverse->Evaluate(DataModel::ClampToRange(share, 0, 1));
}

} // namespace Quarx::Audio::Plugin
