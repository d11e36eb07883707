#pragma once

#include "foundation/core/EventProvider.h"

#include <string>

namespace Quarx::Graphics {

enum EFontQuality : int { kFontQualityDefault, kFontQualityAntiAlias, kFontQualityClearType, kFontQualityNoAntiAlias };

/// No other weight gives a bold font.
enum EFontWeight : int { kFontWeightNormal = 400, kFontWeightBold = 700 };

/// What a font looks like. Width and height are in pixels; the escapement is the anticlockwise angle in degrees.
class IFontDescription {
public:
    virtual ~IFontDescription() = default;

    /// Null counts as empty, and the face is never null.
    virtual void SetFace(const char* face) = 0;
    virtual const char* GetFace() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    virtual void SetEscapement(float degrees) = 0;
    virtual float GetEscapement() const = 0;
};

class CFontDescription : public virtual IFontDescription {
public:
    CFontDescription() = default;

    /// Copies take the fields but not the listeners.
    explicit CFontDescription(const IFontDescription& source) : m_fields(ReadFields(source)) {}
    CFontDescription(const CFontDescription& source) : IFontDescription(), m_fields(source.m_fields) {}
    CFontDescription& operator=(const CFontDescription& source);

    void SetFace(const char* face) override { Change(m_fields.face, std::string(face ? face : "")); }
    const char* GetFace() const override { return m_fields.face.c_str(); }
    void SetWidth(int width) override { Change(m_fields.width, width); }
    int GetWidth() const override { return m_fields.width; }
    void SetHeight(int height) override { Change(m_fields.height, height); }
    int GetHeight() const override { return m_fields.height; }
    void SetQuality(int quality) override { Change(m_fields.quality, quality); }
    int GetQuality() const override { return m_fields.quality; }
    void SetWeight(int weight) override { Change(m_fields.weight, weight); }
    int GetWeight() const override { return m_fields.weight; }
    void SetItalic(bool italic) override { Change(m_fields.italic, italic); }
    bool IsItalic() const override { return m_fields.italic; }
    void SetUnderline(bool underline) override { Change(m_fields.underline, underline); }
    bool IsUnderline() const override { return m_fields.underline; }
    void SetStrikeOut(bool strikeOut) override { Change(m_fields.strikeOut, strikeOut); }
    bool IsStrikeOut() const override { return m_fields.strikeOut; }
    void SetEscapement(float degrees) override { Change(m_fields.escapement, degrees); }
    float GetEscapement() const override { return m_fields.escapement; }

    /// Takes all fields and notifies at most once.
    void CopyDescription(const IFontDescription& source);
    void Reset();

    /// Fires after every real change of a field.
    Core::IEventProvider& GetChangeEvent() { return m_changeEvent; }

private:
    struct SFields {
        bool operator==(const SFields&) const = default;

        std::string face;
        int width = 0;
        int height = 0;
        int quality = kFontQualityAntiAlias;
        int weight = kFontWeightNormal;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        float escapement = 0;
    };

    static SFields ReadFields(const IFontDescription& source);

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        m_changeEvent.Notify();
    }

    SFields m_fields;
    Core::CEventProvider m_changeEvent;
};

} // namespace Quarx::Graphics
