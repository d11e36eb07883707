#pragma once

#include "datamodel/Helpers.h"
#include "datamodel/objects/BaseCaptureObject.h"

#include <string>

namespace Quarx::DataModel::Objects {

/// A fixed text with a description. Null counts as the empty text, and `GetValue` never answers it.
class CConstCaptureString : public TBaseCaptureObject<IConstCaptureString> {
public:
    explicit CConstCaptureString(const char* text = "") : m_text(TextOrEmpty(text)) {}
    /// Copies the text only.
    CConstCaptureString(const CConstCaptureString& other) : CConstCaptureString(other.GetValue()) {}

    const char* GetValue() const override { return m_text.c_str(); }

protected:
    void StoreText(const char* text) { m_text = TextOrEmpty(text); }

private:
    std::string m_text;
};

/// Notifies only when the text differs.
class CCaptureString : public CConstCaptureString, public virtual ICaptureString {
public:
    using CConstCaptureString::CConstCaptureString;

    void SetValue(const char* text) override;
    void Capture() override { SetCaptured(true); }
    void Release() override { SetCaptured(false); }

protected:
    /// Stores a text that differs from the current one, before listeners hear of it.
    virtual void StoreString(const char* text) { StoreText(text); }
};

} // namespace Quarx::DataModel::Objects
