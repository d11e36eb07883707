/*
 * Defines the fixture's constructor and destructor outside the header.
 */
#include "tests/SkinEngine/exposure/ExposureTest.h"

namespace Quarx::Audio::Plugin {

CExposureTest::CExposureTest() = default;

CExposureTest::~CExposureTest() = default;

} // namespace Quarx::Audio::Plugin
