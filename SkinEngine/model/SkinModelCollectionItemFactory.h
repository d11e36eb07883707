#pragma once

#include "SkinEngine/model/CollectionItemFactory.h"

namespace Quarx::AppEngine {

class ISkinModel;

/// Makes the items of a collection of the MODEL section. Each is a model of its own, whose objects are entered in the
/// model of the whole skin too.
class CSkinModelCollectionItemFactory final : public CBaseCollectionItemFactory {
public:
    /// The model of the whole skin is borrowed.
    CSkinModelCollectionItemFactory(ISkinModel& rootModel, std::unique_ptr<IParsedTemplate> content,
                                    CSkinParser& parser);

private:
    std::unique_ptr<ISkinCollectionItem> MakeItem(int index, const Attributes& attributes) override;

    ISkinModel& m_rootModel;
};

} // namespace Quarx::AppEngine
