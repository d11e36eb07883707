/*
 * Opens VST3 bundles, lists their audio effect classes and makes plug-ins from them. Open loads
 * the bundle, calls its entry function if it has one and fetches the factory; the destructor
 * undoes this in reverse. Listing holds a module only while it reads the classes. Making a plug-in
 * goes from component to processor, product info, initialization, controller and a check of both,
 * and ends in an adapter that takes over the module and the host object. A watch around the whole
 * making turns a failed foreign call into a refusal.
 */
#include "hosting/vst3/VST3Module.h"

#include "audio/filter/ProductInfo.h"
#include "foundation/system/Modules.h"
#include "foundation/text/Utf8.h"
#include "hosting/log/HostingLog.h"
#include "hosting/vst3/VST3Bounds.h"
#include "hosting/vst3/VST3HostApplication.h"
#include "hosting/vst3/VST3PluginAdapter.h"
#include "platform/system/Bundle.h"
#include "platform/system/ForeignCall.h"
#include "platform/vst3/Controller.h"
#include "platform/vst3/Guard.h"

#include <cstring>
#include <new>
#include <string>

namespace Quarx::Audio::VST3Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/// The category that plug-ins give themselves in the factory's list.
constexpr int kPluginCategory = 10;

/// A field of the factory's, cut at its end when the plug-in filled it, and made well-formed UTF-8 as the host takes
/// every text.
template <size_t Size>
Core::CCharString TextOf(const char8 (&field)[Size]) {
    return CoreUtilities::ToValidUtf8(std::string_view(field, strnlen(field, Size)));
}

bool IsCategory(const char8 (&category)[32], const char* wanted) {
    // The parameter is a reference to the array, so sizeof gives 32 and not the size of a pointer.
    // The comparison thus ends inside the field even when the plug-in left it without a
    // terminator.
    return strncmp(category, wanted, sizeof(category)) == 0;
}

void Report(const char* path, const std::string& text, Core::IMessageLog::EKind kind = Core::IMessageLog::kError) {
    const std::string line = std::string(path) + ": " + text;
    PluginHost::ReportToHostingLog(kind, line.c_str());
}

/// How many of the factory's classes are looked at.
int32 CountClasses(IPluginFactory& factory) {
    return BoundCount(AskPlugin(int32{0}, &factory, &IPluginFactory::countClasses), kMaxFactoryClasses);
}

/// Names, manufacturer, copyright and version as the factory tells them.
DSP::CFilterProductInfo DescribeClass(IPluginFactory& factory, const FUID& classId) {
    DSP::CFilterProductInfo info("", "", "", "", "", kPluginCategory);
    const int32 count = CountClasses(factory);
    // The newer factory interface tells vendor and version for each class, so it is asked first.
    // If it is absent or knows no such class, the older one gives the name, the vendor comes from
    // the factory as a whole, and no version is set.
    if (TPtr<IPluginFactory2> factory2{QueryInterface<IPluginFactory2>(&factory)}) {
        PClassInfo2 entry{};
        for (int32 index = 0; index < count; ++index) {
            // The entry is reused from one index to the next, so it is compared only after a
            // successful call; otherwise a refused index would be matched against the class before
            // it.
            if (CallPlugin(factory2.Get(), &IPluginFactory2::getClassInfo2, index, &entry) == kResultOk &&
                classId.Matches(entry.cid)) {
                info.SetName(TextOf(entry.name));
                info.SetManufacturer(TextOf(entry.vendor));
                info.SetCopyright(TextOf(entry.vendor));
                info.SetVersion(TextOf(entry.version));
                return info;
            }
        }
    }
    PClassInfo entry{};
    for (int32 index = 0; index < count; ++index) {
        if (CallPlugin(&factory, &IPluginFactory::getClassInfo, index, &entry) != kResultOk ||
            !classId.Matches(entry.cid))
            continue;
        info.SetName(TextOf(entry.name));
        // Asked only once the class is found, since this describes the factory and not a class.
        PFactoryInfo factoryInfo{};
        if (CallPlugin(&factory, &IPluginFactory::getFactoryInfo, &factoryInfo) == kResultOk) {
            info.SetManufacturer(TextOf(factoryInfo.vendor));
            info.SetCopyright(TextOf(factoryInfo.vendor));
        }
        break;
    }
    return info;
}

/// Makes an object of the class with the interface of `made`; leaves it null when the factory cannot.
template <class Interface>
void CreateInstance(IPluginFactory& factory, const TUID classId, TPtr<Interface>& made) {
    // The result code is not looked at: callers test the pointer instead.
    CallPlugin(&factory, &IPluginFactory::createInstance, classId, Interface::iid.ToTUID(), made.Receive());
}

/// The controller of a component: itself, the class that it names, or else the first controller class of the factory
/// that can be made.
TPtr<IEditController> CreateController(IPluginFactory& factory, IComponent& component) {
    // A component that is its own controller ends the search here, and no second object is made.
    TPtr<IEditController> controller{QueryInterface<IEditController>(&component)};
    if (controller)
        return controller;
    TUID controllerId{};
    // If the named class cannot be made, the pointer stays null and the search through the
    // factory's list follows.
    if (CallPlugin(&component, &IComponent::getControllerClassId, controllerId) == kResultOk)
        CreateInstance(factory, controllerId, controller);
    if (controller)
        return controller;
    PClassInfo entry{};
    const int32 count = CountClasses(factory);
    // A class that cannot be made does not end the search: with controller classes A and B, where
    // A fails, B is taken.
    for (int32 index = 0; index < count && !controller; ++index) {
        CallPlugin(&factory, &IPluginFactory::getClassInfo, index, &entry);
        if (IsCategory(entry.category, kVstComponentControllerClass))
            CreateInstance(factory, entry.cid, controller);
    }
    return controller;
}

/// Answers whether the host can use the plug-in; says in the hosting log why it cannot.
bool IsUsable(IComponent& component, IEditController* controller, const char* path) {
    // An empty text means that nothing was found against the plug-in. The controller may be null
    // here.
    const std::string fault = FindPluginFault(component, controller);
    if (!fault.empty())
        Report(path, "the plug-in is refused, since " + fault + ".");
    return fault.empty();
}

} // namespace

std::unique_ptr<CVST3Module> CVST3Module::Open(const char* path) {
    std::unique_ptr<CVST3Module> module(new CVST3Module);
    module->m_bundle = System::LoadBundle(path);
    if (!module->m_bundle)
        return nullptr;
    // The entry function is optional; a bundle without one goes straight on to its factory.
    if (auto entry =
            reinterpret_cast<Module::EntryFunction>(System::GetBundleFunction(module->m_bundle, Module::kEntryName))) {
        void* const library = module->m_bundle->GetLibraryHandle();
        // On a refused entry the module is destroyed with no exit function set, so the bundle is
        // released without being exited.
        if (!Platform::CallForeign({reinterpret_cast<const void*>(entry), nullptr, Module::kEntryName}, false,
                                   [entry, library] { return entry(library); }))
            return nullptr;
        // Looked up only after the entry succeeded, so the destructor never exits what was not
        // entered.
        module->m_exit =
            reinterpret_cast<Module::ExitFunction>(System::GetBundleFunction(module->m_bundle, Module::kExitName));
    }
    auto getFactory =
        reinterpret_cast<Module::FactoryFunction>(System::GetBundleFunction(module->m_bundle, Module::kFactoryName));
    if (getFactory)
        module->m_factory = TPtr<IPluginFactory>(
            Platform::CallForeign({reinterpret_cast<const void*>(getFactory), nullptr, Module::kFactoryName},
                                  static_cast<IPluginFactory*>(nullptr), getFactory));
    // The conditional would copy the pointer, which a unique_ptr forbids, so it is moved
    // explicitly.
    return module->m_factory ? std::move(module) : nullptr;
}

CVST3Module::~CVST3Module() {
    // The factory's code lies in the bundle, so its reference goes first, then the bundle is
    // exited, and only then released.
    m_factory.Reset();
    if (const Module::ExitFunction exit = m_exit)
        Platform::CallForeign({reinterpret_cast<const void*>(exit), nullptr, Module::kExitName}, false, exit);
    System::ReleaseBundle(m_bundle);
}

std::vector<CVST3ClassEntry> EnumerateVST3Bundle(const char* path) {
    std::vector<CVST3ClassEntry> classes;
    const std::unique_ptr<CVST3Module> module = CVST3Module::Open(path);
    if (!module)
        return classes;
    IPluginFactory& factory = *module->GetFactory();
    // The raw count is kept beside the bounded one so that a cut list can be reported. The classes
    // within the bound are still listed.
    const int32 claimed = AskPlugin(int32{0}, &factory, &IPluginFactory::countClasses);
    const int32 count = BoundCount(claimed, kMaxFactoryClasses);
    if (claimed > count)
        Report(path,
               "the factory counts " + std::to_string(claimed) + " classes; only the first " + std::to_string(count) +
                   " are looked at.",
               Core::IMessageLog::kWarning);
    for (int32 index = 0; index < count; ++index) {
        // A fresh entry for each index keeps nothing of the class before it. Controller classes
        // are in the same list and are left out by their category.
        PClassInfo entry{};
        if (CallPlugin(&factory, &IPluginFactory::getClassInfo, index, &entry) == kResultOk &&
            IsCategory(entry.category, kVstAudioEffectClass))
            classes.push_back({FUID::FromTUID(entry.cid), TextOf(entry.name)});
    }
    return classes;
}

namespace {

std::unique_ptr<CVST3PluginAdapter> MakePlugin(const char* path, const FUID& classId) {
    // Declared first and therefore destroyed last: on the early returns below, the interfaces are
    // released while the plug-in's code is still loaded.
    std::unique_ptr<CVST3Module> module = CVST3Module::Open(path);
    if (!module)
        return nullptr;
    // This reference is good only until the adapter is made, since the adapter's constructor
    // releases the factory.
    IPluginFactory& factory = *module->GetFactory();
    TPtr<IComponent> component;
    CreateInstance(factory, classId.ToTUID(), component);
    if (!component)
        return nullptr;
    TPtr<Vst::IAudioProcessor> processor{QueryInterface<Vst::IAudioProcessor>(component.Get())};
    if (!processor)
        return nullptr;
    // Read now, while the factory is at hand; the adapter gets the finished description.
    const DSP::CFilterProductInfo productInfo = DescribeClass(factory, classId);

    auto host = std::make_unique<CVST3HostApplication>();
    if (CallPlugin(component.Get(), &IComponent::initialize, host.get()) != kResultOk) {
        CallPlugin(component.Get(), &IComponent::terminate);
        return nullptr;
    }
    TPtr<IEditController> controller = CreateController(factory, *component);
    if (controller)
        CallPlugin(controller.Get(), &IEditController::initialize, host.get());

    std::unique_ptr<CVST3PluginAdapter> adapter;
    // The check comes after the controller is initialized and before the adapter exists, so a
    // refused plug-in never gets one.
    if (IsUsable(*component, controller.Get(), path)) {
        try {
            // The adapter takes its own references to the three interfaces; the local ones end
            // with this function.
            adapter = std::make_unique<CVST3PluginAdapter>(std::move(module), component.Get(), processor.Get(),
                                                           controller.Get(), std::move(host), productInfo);
        } catch (const std::bad_alloc&) {
            Report(path, "the plug-in is refused, since there is no memory for it.");
        }
    }
    // Without an adapter nobody else ends the initialized objects, so they are terminated here,
    // the controller before the component.
    if (!adapter) {
        if (controller)
            CallPlugin(controller.Get(), &IEditController::terminate);
        CallPlugin(component.Get(), &IComponent::terminate);
    }
    return adapter;
}

} // namespace

std::unique_ptr<CVST3PluginAdapter> InstantiateVST3Plugin(const char* path, const FUID& classId) {
    // Created before the plug-in is touched, so that it covers every call made on the way.
    const Platform::CForeignCallWatch making;
    std::unique_ptr<CVST3PluginAdapter> adapter = MakePlugin(path, classId);
    if (!making.HasFailed())
        return adapter;
    // The adapter is still owned here even if it was made. It is destroyed on return, after the
    // report, and so closes the plug-in.
    Report(path, "the plug-in is refused, since it failed unexpectedly (it threw an exception) while it was made.");
    return nullptr;
}

} // namespace Quarx::Audio::VST3Host
