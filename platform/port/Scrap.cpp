#include "platform/port/Scrap.h"

namespace Quarx::Platform::Port {
namespace {

std::optional<std::string> scrapText;

} // namespace

std::optional<std::string> GetScrapText() {
    return scrapText;
}

void PutScrapText(std::string text) {
    scrapText = std::move(text);
}

void ClearScrap() {
    scrapText.reset();
}

} // namespace Quarx::Platform::Port
