/*
 * Builds the bytes of a small ELF file in memory: file header, two program headers, dynamic table
 * and string table, one after the other without gaps. Offsets and sizes are worked out before
 * anything is appended, so the appends at the end must keep to the order that the sums assume.
 */
#include "tests/platform/system/ElfWriter.h"

#include <cstring>
#include <elf.h>

namespace Quarx::Testing {

namespace {

// Copies the object's memory as it is, so T must be a plain structure, and the host's byte order
// is the file's.
template <class T>
void Append(std::string& file, const T& item) {
    file.append(reinterpret_cast<const char*>(&item), sizeof(item));
}

} // namespace

std::string MakeElfNeeding(const std::vector<std::string>& libraries, const std::string& runPath) {
    // The string table starts with the empty name; each text is there once.
    std::string strings(1, '\0');
    std::vector<Elf64_Dyn> entries;
    // Returns where the text starts in the table. After the leading zero byte, "liba.so" gets
    // offset 1 and fills 8 bytes, so the next text gets 9.
    const auto addText = [&strings](const std::string& text) {
        const std::size_t offset = strings.size();
        strings += text + '\0';
        return offset;
    };
    for (const std::string& library : libraries)
        entries.push_back({DT_NEEDED, {addText(library)}});
    if (!runPath.empty())
        entries.push_back({DT_RUNPATH, {addText(runPath)}});

    constexpr std::size_t kHeaders = sizeof(Elf64_Ehdr) + 2 * sizeof(Elf64_Phdr);
    // Counts the three closing entries before they are added, since DT_STRTAB needs the final
    // size. Two libraries and a run path make 6 entries of 16 bytes, so with 176 bytes of headers
    // the strings start at 272.
    const std::size_t dynamicSize = (entries.size() + 3) * sizeof(Elf64_Dyn);
    entries.push_back({DT_STRTAB, {kHeaders + dynamicSize}});
    entries.push_back({DT_STRSZ, {strings.size()}});
    // Ends the table for a reader, so it has to stay last.
    entries.push_back({DT_NULL, {0}});
    const std::size_t fileSize = kHeaders + dynamicSize + strings.size();

    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof(Elf64_Ehdr);
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 2;
    // One segment maps the whole file at address 0, so that addresses are offsets.
    const Elf64_Phdr load{PT_LOAD, PF_R, 0, 0, 0, fileSize, fileSize, 0x1000};
    const Elf64_Phdr dynamic{PT_DYNAMIC, PF_R, kHeaders, kHeaders, kHeaders, dynamicSize, dynamicSize, 8};

    std::string file;
    Append(file, header);
    Append(file, load);
    Append(file, dynamic);
    for (const Elf64_Dyn& entry : entries)
        Append(file, entry);
    return file + strings;
}

} // namespace Quarx::Testing
