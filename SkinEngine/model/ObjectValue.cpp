/*
 * Moves the value of a model object to or from a named place in a stream. A visitor picks the
 * first matching interface, and overloads of `Write` and `Read` do the transfer for its type. A
 * group is transferred by visiting its members, each of which goes through the same public
 * functions again. On reading, one optional flag is handed down through all levels, so that the
 * outermost caller learns of a refused number.
 */
#include "SkinEngine/model/ObjectValue.h"

#include "SkinEngine/model/SkinObject.h"
#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/TypeSerializer.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace Quarx::AppEngine {

using namespace DataModel;
using Runtime::IDynamicObject;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

namespace {

/// Visits the first of the interfaces that the object offers, and answers what the visit answers; false without one.
template <class First, class... Others, class Object, class Visit>
bool VisitFirstOf(Object& object, Visit visit) {
    // The order of the type arguments is the precedence: an object that is both a parameter and a
    // group is visited as a parameter only. `visit` is compiled for every listed interface, so it
    // must accept them all.
    if (auto* value = Runtime::QueryInterface<First>(&object))
        return visit(*value);
    if constexpr (sizeof...(Others) > 0)
        return VisitFirstOf<Others...>(object, visit);
    else
        return false;
}

// Keep this order the same as in `ReadObjectValue`. Otherwise an object of two kinds would be
// written as one and read as the other.
bool VisitReadableValue(const IDynamicObject& object, auto visit) {
    return VisitFirstOf<IConstCaptureParam, IConstCaptureString, IConstCaptureCurve, IConstCaptureSurface,
                        IConstCaptureCustomProperty, IConstObjectsGroup>(object, visit);
}

bool Write(IWriteDataStream& stream, const char* name, const IConstCaptureParam& param) {
    return stream.WriteDouble(name, param.GetValue());
}

bool Write(IWriteDataStream& stream, const char* name, const IConstCaptureString& text) {
    return stream.WriteString(name, text.GetValue());
}

// Serves the kinds whose value is handed out by reference, such as curves and surfaces;
// parameters, strings and groups have overloads of their own.
template <class Value, class Info>
bool Write(IWriteDataStream& stream, const char* name, const TIConstCaptureObject<const Value&, Info>& holder) {
    return stream.WriteObject(name, Serialization::CTypeSerializer(&holder.GetValue()));
}

bool Write(IWriteDataStream& stream, const char* name, const IConstObjectsGroup& group) {
    return stream.WriteObject(name, CObjectsGroupContentSerializer(&group));
}

// Each `ReadStored` leaves its target untouched when it answers false, so that `Read` can still
// choose between the default and the present value.
bool ReadStored(const IReadDataStream& stream, const char* name, ICaptureParam& param) {
    double value = 0;
    const bool read = stream.ReadDouble(name, value);
    if (read)
        param.SetValue(value);
    return read;
}

/// A stored number that is no finite one would pin the parameter to an end of its range, or past it. The stream gives
/// the largest double for one past what a double holds ("1e400").
bool IsRefusedNumber(const IReadDataStream& stream, const char* name) {
    double value = 0;
    // A value that cannot be read is not refused; it takes the usual way to the default. The
    // absolute value covers both signs, and a stored number that is exactly the largest double is
    // refused as well.
    return stream.ReadDouble(name, value) &&
           (!std::isfinite(value) || std::fabs(value) == std::numeric_limits<double>::max());
}

bool ReadStored(const IReadDataStream& stream, const char* name, ICaptureString& text) {
    Core::CCharString value;
    const bool read = stream.ReadText(name, value);
    if (read)
        text.SetValue(value);
    return read;
}

template <class Value, class Info>
bool ReadStored(const IReadDataStream& stream, const char* name, TICaptureObject<const Value&, Info>& holder) {
    Serialization::TRuntimeDeSerializer<Value> reader;
    const bool read = stream.ReadObject(name, reader);
    // Takes ownership before the result is tested, so that an object left by a failed read is
    // freed. It also dies when this function returns, so the reference given to `SetValue` is
    // valid only during that call.
    const std::unique_ptr<Value> value(reader.GetLocalSlot());
    if (!read || !value)
        return false;
    holder.SetValue(*value);
    return true;
}

template <class Value, class Info>
bool Read(const IReadDataStream& stream, const char* name, TICaptureObject<Value, Info>& target, bool* refusedNumber) {
    if constexpr (std::is_same_v<TICaptureObject<Value, Info>, ICaptureParam>) {
        // Has to come before `ReadStored`, which sets the parameter as soon as it has a number.
        // The price is that the number is read twice.
        if (IsRefusedNumber(stream, name)) {
            if (refusedNumber)
                *refusedNumber = true;
            return false;
        }
    }
    // If a full snapshot lacks the value, the target gets its default; if a difference snapshot
    // lacks it, the value has not changed and stays. Both answer true.
    if (!ReadStored(stream, name, target) && !stream.HasChanged())
        target.SetValue(DefaultValueOf(target.GetInfo()));
    return true;
}

bool Read(const IReadDataStream& stream, const char* name, IObjectsGroup& group, bool* refusedNumber) {
    return stream.ReadObject(name, CObjectsGroupContentDeSerializer(&group, refusedNumber));
}

/// Goes on past a member that fails.
bool TransferMembers(const IConstObjectsGroup& group, auto& stream, auto transfer) {
    // Must outlive the loop below, since `transfer` may come back here for a nested group and has
    // to find this one on the chain.
    const CGroupWalk walk(group);
    if (walk.IsCircular())
        return false;
    bool transferred = true;
    // The `&=` calls `transfer` for every member. If the second of three fails, the third is still
    // transferred and the answer is false.
    ForEachEntry(group.GetObjectsConst(),
                 [&](const char* name, IDynamicObject& member) { transferred &= transfer(stream, name, member); });
    return transferred;
}

} // namespace

bool WriteObjectValue(IWriteDataStream& stream, const char* name, const IDynamicObject& object) {
    return VisitReadableValue(object, [&](const auto& value) { return Write(stream, name, value); });
}

bool ReadObjectValue(const IReadDataStream& stream, const char* name, IDynamicObject& object, bool* refusedNumber) {
    const auto read = [&](auto& value) { return Read(stream, name, value, refusedNumber); };
    // Asks for the writable interfaces, so an object that offers only read-only ones can be
    // written by `WriteObjectValue` but answers false here.
    return VisitFirstOf<ICaptureParam, ICaptureString, ICaptureCurve, ICaptureSurface, ICaptureCustomProperty,
                        IObjectsGroup>(object, read);
}

const char* GetObjectValueTypeId(const IDynamicObject& object) {
    const char* typeId = nullptr;
    // Nothing is transferred: the visit only notes the interface type. As `WriteObjectValue` uses
    // the same visitor, the id always fits the form in which the value is written.
    VisitReadableValue(object, [&typeId]<class Interface>(const Interface&) {
        typeId = Runtime::TypeId<Interface>();
        return true;
    });
    return typeId;
}

bool CObjectsGroupContentSerializer::SerializeTo(IWriteDataStream& stream) const {
    return TransferMembers(*m_group, stream, WriteObjectValue);
}

bool CObjectsGroupContentDeSerializer::DeSerializeFrom(const IReadDataStream& stream) {
    return TransferMembers(*m_group, stream,
                           [this](const IReadDataStream& members, const char* name, IDynamicObject& member) {
                               // All levels share the one flag, and it is only ever set, so a
                               // caller who reuses it has to clear it first.
                               return ReadObjectValue(members, name, member, m_refusedNumber);
                           });
}

} // namespace Quarx::AppEngine
