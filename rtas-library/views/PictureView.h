#pragma once

#include "rtas-library/views/CachedPicture.h"
#include "rtas-library/views/CustomView.h"

#include <array>

/// Shows one of three pictures: normal, clicked while hilited, disabled while not enabled.
class CPictureView : public CCustomView {
public:
    enum EState : int16_t { kNormal, kClicked, kDisabled };

    CPictureView();
    ~CPictureView() override;

    void SetEnabled(bool enabled) override;

    /// Reads pairs of a state keyword and a picture id.
    void ReadDescription(CDescriptionTree& description) override;

    /// Id -1 shows none. Throws `CDAEError` for a state out of range.
    virtual void SetPicture(int16_t state, int16_t id);
    virtual int16_t GetPictureID(int16_t state) const;
    virtual CCachedPicture* GetCurrentPicture() const;

    /// The process's one cache; null while no picture view needs it.
    static CCachedPictureManager* GetManager();

protected:
    void DrawSelf(const Rect& rect) override;

private:
    std::array<CCachedPicture*, 3> m_pictures = {};
};

/// Shows an icon resource ('ICON').
class CIconView : public CCustomView {
public:
    /// -1 shows none.
    void SetIconID(int32_t id);
    int32_t GetIconID() const { return m_iconID; }

protected:
    void DrawSelf(const Rect& rect) override;

private:
    int32_t m_iconID = -1;
    PixPatRef m_icon;
};
