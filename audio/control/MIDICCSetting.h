#pragma once

#include "datamodel/info/ResponseCurve.h"
#include "foundation/serialization/Serializable.h"
#include "foundation/system/MTEventProvider.h"

#include <atomic>

namespace Quarx::DataModel::Objects {
class IConstParamInfo;
}

namespace Quarx::Audio::Plugin {

/// How one parameter is tied to one MIDI controller. The setters store any value and notify only on a change.
/// The audio thread may read while another thread writes.
class IMIDICCSetting {
public:
    enum EType : int { kTypeCC, kTypeNoteOnOff, kTypeNote };
    /// For an input setting.
    static constexpr int kAnyChannel = 0;
    /// MIDI's range, which a stored setting must keep to: a channel from `kAnyChannel` up, a number from 0 up.
    static constexpr int kMaxChannel = 16;
    static constexpr int kMaxNumber = 127;

    virtual ~IMIDICCSetting() = default;

    virtual bool IsMIDIEnabled() const = 0;
    virtual void SetMIDIEnabled(bool enabled) = 0;
    virtual bool IsAutomationEnabled() const = 0;
    virtual void SetAutomationEnabled(bool enabled) = 0;

    /// One of `EType`.
    virtual int GetType() const = 0;
    virtual void SetType(int type) = 0;
    /// From 1 to 16.
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetNumber() const = 0;
    virtual void SetNumber(int number) = 0;

    /// One of `EParamValueCurve`.
    virtual int GetCurve() const = 0;
    virtual void SetCurve(int curve) = 0;

    /// The parameter's values at the two ends of the controller's travel, in either order. A NaN is ignored.
    virtual double GetMin() const = 0;
    virtual void SetMin(double value) = 0;
    virtual double GetMax() const = 0;
    virtual void SetMax(double value) = 0;

    /// Notified on the thread that made the change.
    virtual Core::IEventProvider& GetChangeEvent() const = 0;
};

bool operator==(const IMIDICCSetting& a, const IMIDICCSetting& b);

class CMIDICCSetting : public virtual IMIDICCSetting, public virtual Serialization::ISerializable {
public:
    /// The argument is also what automation falls back to when an old record, which lacks it, is read.
    explicit CMIDICCSetting(bool automationDefault = false)
        : m_automationDefault(automationDefault), m_automationEnabled(automationDefault) {}
    CMIDICCSetting(const IMIDICCSetting& source) : CMIDICCSetting(source.IsAutomationEnabled()) { CopyFields(source); }
    CMIDICCSetting(const CMIDICCSetting& source) : CMIDICCSetting() { CopyFrom(source); }
    CMIDICCSetting& operator=(const CMIDICCSetting& source);

    /// Like assignment, it does not notify.
    void CopyFrom(const CMIDICCSetting& source);

    bool IsMIDIEnabled() const override { return m_midiEnabled; }
    void SetMIDIEnabled(bool enabled) override { SetField(m_midiEnabled, enabled); }
    bool IsAutomationEnabled() const override { return m_automationEnabled; }
    void SetAutomationEnabled(bool enabled) override { SetField(m_automationEnabled, enabled); }
    int GetType() const override { return m_type; }
    void SetType(int type) override { SetField(m_type, type); }
    int GetChannel() const override { return m_channel; }
    void SetChannel(int channel) override { SetField(m_channel, channel); }
    int GetNumber() const override { return m_number; }
    void SetNumber(int number) override { SetField(m_number, number); }
    int GetCurve() const override { return m_curve; }
    void SetCurve(int curve) override { SetField(m_curve, curve); }
    double GetMin() const override { return m_minimum; }
    void SetMin(double value) override { SetField(m_minimum, value); }
    double GetMax() const override { return m_maximum; }
    void SetMax(double value) override { SetField(m_maximum, value); }
    Core::IEventProvider& GetChangeEvent() const override { return m_changed; }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// Reads every version. What could be read stays applied after a failure; it notifies once, if anything changed.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    template <class T>
    void SetField(std::atomic<T>& field, T value) {
        if (const T old = field; value < old || value > old) {
            field = value;
            m_changed.Notify();
        }
    }

    void CopyFields(const IMIDICCSetting& source);
    bool ReadSwitches(const Serialization::IReadDataStream& stream, int version);
    bool ReadCurve(const Serialization::IReadDataStream& stream);

    bool m_automationDefault;
    std::atomic<bool> m_automationEnabled;
    std::atomic<bool> m_midiEnabled = false;
    std::atomic<int> m_type = kTypeCC;
    std::atomic<int> m_channel = kAnyChannel;
    std::atomic<int> m_number = 0;
    std::atomic<int> m_curve = DataModel::Objects::kCurveLinear;
    std::atomic<double> m_minimum = 0;
    std::atomic<double> m_maximum = 0;
    mutable System::CMTEventProvider m_changed;
};

/// The setting of an input parameter, which starts with automation on.
class CInputMIDICCSetting : public CMIDICCSetting {
public:
    CInputMIDICCSetting() : CMIDICCSetting(true) {}
    CInputMIDICCSetting(const CInputMIDICCSetting&) = default;
    CInputMIDICCSetting& operator=(const CInputMIDICCSetting&) = default;
};

/// [any] From a controller's position, 0 to 1 but not clamped, through the setting's curve into the setting's range.
double MapPositionToParamValue(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                               double position);

/// A value outside the setting's range gives the nearer end.
double MapParamValueToPosition(const DataModel::Objects::IConstParamInfo& info, const IMIDICCSetting& setting,
                               double value);

} // namespace Quarx::Audio::Plugin
