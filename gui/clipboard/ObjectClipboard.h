#pragma once

#include "foundation/core/CharString.h"
#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/Serializable.h"

#include <functional>

namespace Quarx::System {
class IClipboard;
}

namespace Quarx::Serialization {

/// The name under which an object is kept: "_Drovik_-[" type "]-" key. Null counts as empty.
void BuildClipboardFormatName(const char* objectKey, const char* applicativeType, Core::CCharString& name);

/// [main] Copies and pastes objects as XML documents. The key says what kind of object one is, and the applicative type
/// what it is for. In a search, null matches anything, and a key also matches the classes registered behind it.
class IObjectClipboard {
public:
    virtual ~IObjectClipboard() = default;

    virtual bool Clear() = 0;
    /// Both leave the other formats on the clipboard. This one also records the class, which stands in for a null key.
    virtual bool CopyTypedObject(const ITypeSerializable& object, const char* objectKey,
                                 const char* applicativeType) = 0;
    virtual bool CopyObject(const ISerialize& object, const char* objectKey, const char* applicativeType) = 0;

    virtual bool HasData(const char* objectKey, const char* applicativeType) const = 0;
    /// Whether there is an object that the registry can create behind the interface.
    virtual bool HasTypedObject(const char* interfaceId, const char* applicativeType) const = 0;

    /// Reads the first match into the object.
    virtual bool PasteObject(IDeSerialize& object, const char* objectKey, const char* applicativeType) const = 0;

    /// A new object of the recorded class with the data read into it, or null.
    template <class Interface>
    std::unique_ptr<Interface> PasteNewObject(const char* applicativeType) const {
        std::unique_ptr<Interface> object;
        const auto create = [&object](const char* classId) {
            object = Runtime::CreateObject<Interface>(classId);
            return dynamic_cast<IDeSerialize*>(object.get());
        };
        return PasteIntoNew(Runtime::TypeId<Interface>(), applicativeType, create) ? std::move(object) : nullptr;
    }

protected:
    /// Makes an object of the class, keeps it, and answers its readable side or null.
    using Creator = std::function<IDeSerialize*(const char* classId)>;

    virtual bool PasteIntoNew(const char* interfaceId, const char* applicativeType, const Creator& create) const = 0;
};

class CObjectClipboard : public virtual IObjectClipboard {
public:
    /// The clipboard is borrowed.
    explicit CObjectClipboard(System::IClipboard& clipboard) : m_clipboard(clipboard) {}

    bool Clear() override;
    bool CopyTypedObject(const ITypeSerializable& object, const char* objectKey, const char* applicativeType) override;
    bool CopyObject(const ISerialize& object, const char* objectKey, const char* applicativeType) override;
    bool HasData(const char* objectKey, const char* applicativeType) const override;
    bool HasTypedObject(const char* interfaceId, const char* applicativeType) const override;
    bool PasteObject(IDeSerialize& object, const char* objectKey, const char* applicativeType) const override;

    /// `HasData` for a menu: without asking another program, whose content may hold anything.
    bool MayHaveData(const char* objectKey, const char* applicativeType) const;
    /// `HasTypedObject` for a menu, in the same way.
    bool MayHaveTypedObject(const char* interfaceId, const char* applicativeType) const;
    /// Whether the last paste of another program's content was given up as the user asked to close a window.
    bool WasInterrupted() const;

private:
    bool PasteIntoNew(const char* interfaceId, const char* applicativeType, const Creator& create) const override;

    System::IClipboard& m_clipboard;
};

/// [main] An object clipboard over the process-wide system clipboard, as copy and paste commands make one.
CObjectClipboard GetSystemObjectClipboard();

} // namespace Quarx::Serialization
