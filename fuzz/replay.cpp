// Runs a fuzz target's entry point once on every file of the folders given,
// without libFuzzer: the committed seeds are checked again by every test
// run, under the sanitizers too. A broken property aborts (FUZZ_CHECK).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    int replayed = 0;
    for (int a = 1; a < argc; ++a) {
        std::vector<fs::path> files;
        for (const fs::directory_entry &entry : fs::directory_iterator(argv[a])) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path &file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
            // A block of exactly the input's size, as libFuzzer passes it, so
            // that the address sanitizer sees a read beyond the end.
            const auto data = std::make_unique<uint8_t[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), data.get());
            std::printf("%s\n", file.filename().string().c_str());
            LLVMFuzzerTestOneInput(data.get(), bytes.size());
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    // No seeds at all is a broken build, not a pass.
    return replayed > 0 ? 0 : 1;
}
