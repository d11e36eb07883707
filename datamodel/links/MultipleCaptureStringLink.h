#pragma once

#include "datamodel/links/MultipleCaptureObjectLink.h"

#include <string>

namespace Quarx::DataModel::Objects {

/// Joins strings with a separator. It writes every target, also the source that changed.
class CMultipleCaptureStringLink : public TMultipleCaptureObjectLink<IConstCaptureString, ICaptureString> {
public:
    void SetSeparator(const char* separator);

    void Update(IConstCaptureString* cause) override;

private:
    std::string m_separator;
};

} // namespace Quarx::DataModel::Objects
