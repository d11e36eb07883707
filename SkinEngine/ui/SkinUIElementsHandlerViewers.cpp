/*
 * Reads the axis settings of curve and surface viewers from attributes and publishes some of them
 * as properties. The viewer methods run ReadParamViewerConfig once per axis and extend the prefix
 * each time, so one set of attribute names serves all axes. Results are gathered with &= rather
 * than &&, so a failed axis does not keep the following ones from being read.
 */
#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/SurfaceViewer.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::Controls;

namespace {

constexpr double kDefaultMaxZoom = 10;

bool PublishAxisProperties(CSkinModelFactory& factory, IParamViewerConfig& config, const SkinAttributes& attributes,
                           const char* prefix) {
    using Config = IParamViewerConfig;
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    // Upper end of the published zoom range, which starts at 1; without the attribute it runs from
    // 1 to 10.
    const double maxZoom = GetDoubleAttribute(attributes, prefixed("max_zoom"), kDefaultMaxZoom);
    bool published = factory.PublishProperty(attributes, prefixed("positions_count"),
                                             IntegerProperty(0, 1, config.GetZoomedStepsCount()), &config,
                                             &Config::GetStepsCount, &Config::SetStepsCount);
    // Zoom and offset can also change from the config's side, so their changed events go along
    // with the properties.
    published &=
        factory.PublishProperty(attributes, prefixed("zoom"), RealProperty(1, maxZoom, config.GetZoom()), &config,
                                &Config::GetZoom, &Config::SetZoom, nullptr, nullptr, &config.GetZoomChangedEvent());
    published &= factory.PublishProperty(attributes, prefixed("offset"), RealProperty(0, 1, config.GetZoomOffset()),
                                         &config, &Config::GetZoomOffset, &Config::SetZoomOffset, nullptr, nullptr,
                                         &config.GetZoomOffsetChangedEvent());
    return published;
}

} // namespace

bool CSkinUIElementsHandler::ReadParamViewerConfig(IParamViewerConfig& config, const Attributes& attributes,
                                                   const char* prefix) {
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    // Without the attribute the config keeps the count it already has. Zoom, offset and the
    // settings after them instead fall back to a default, so reading again resets them.
    if (const std::optional<int> count = ReadOptionalInt(attributes, prefixed("positions_count")))
        config.SetStepsCount(*count);
    config.SetResponseCurve(DataModel::GetResponseCurveBySkinName(attributes.GetValue(prefixed("response_curve"))));
    // The result is held back until the end, so that a failure here does not stop the remaining
    // settings from being read.
    const bool reversePublished = m_modelFactory.ReadReverseAttribute(config, attributes, prefix);
    config.SetZoom(GetDoubleAttribute(attributes, prefixed("zoom"), 1));
    config.SetZoomOffset(GetDoubleAttribute(attributes, prefixed("offset"), 0));
    config.SetZoomSteps(IsTrue(attributes, prefixed("enable_positions_zoom")));
    config.SetZoomStepsBase(GetIntAttribute(attributes, prefixed("positions_zoom_base_factor"), 1));
    config.SetZoomStepsMax(GetIntAttribute(attributes, prefixed("max_positions_zoom"), kNotGiven));
    config.SetLogScale(IsAttributeEqual(attributes, prefixed("scale"), "log"));
    config.SetUsePositionMapper(!IsFalse(attributes, prefixed("use_parameter_curve")));
    // Comes after the setters, since the descriptions take their starting zoom and offset from the
    // config.
    return PublishAxisProperties(m_modelFactory, config, attributes, prefix) && reversePublished;
}

bool CSkinUIElementsHandler::ReadCurveViewerConfig(ICurveViewer& viewer, const Attributes& attributes,
                                                   const char* prefix) {
    // Prefixes add up: with "a_" from the caller and "x_" for the axis, the zoom attribute is
    // "a_x_zoom".
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    bool read = ReadParamViewerConfig(viewer.GetXConfig(), attributes, prefixed("x_"));
    read &= ReadParamViewerConfig(viewer.GetYConfig(), attributes, prefixed("y_"));
    // Set before the publishing below, which starts the switch from IsVertical: false stands for
    // "horizontal", true for "vertical".
    viewer.SetVertical(IsVertical(attributes, prefixed("orientation")));
    read &= m_modelFactory.PublishProperty(attributes, prefixed("orientation"),
                                           SwitchProperty(viewer.IsVertical(), "horizontal;vertical"), &viewer,
                                           &ICurveViewer::IsVertical, &ICurveViewer::SetVertical);
    return read;
}

bool CSkinUIElementsHandler::ReadSurfaceViewerConfig(ISurfaceViewer& viewer, const Attributes& attributes,
                                                     const char* prefix) {
    const auto prefixed = std::bind_front(ConcatenateTexts, prefix);
    bool read = ReadParamViewerConfig(viewer.GetXConfig(), attributes, prefixed("x_"));
    read &= ReadParamViewerConfig(viewer.GetYConfig(), attributes, prefixed("y_"));
    read &= ReadParamViewerConfig(viewer.GetZConfig(), attributes, prefixed("z_"));
    return read;
}

} // namespace Quarx::AppEngine
