// The main of a fuzz target in the sanitizer build: it runs the target once on the empty input, as
// libFuzzer does before anything else, then once over every file of the folders (and every file) it is
// given, as libFuzzer replays a corpus, so that ctest fails when an input crashes the target, trips a
// sanitizer or makes it abort. Folders are read in name order, and an argument that names no input at
// all fails, so a corpus that went missing is not passed as empty.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
// Defined by the targets that set up their surroundings once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

namespace fs = std::filesystem;

// The files an argument names: the file itself, or the regular files anywhere below the folder.
std::vector<fs::path> inputsOf(const fs::path &argument)
{
    std::vector<fs::path> inputs;
    std::error_code error;
    if (fs::is_directory(argument, error)) {
        for (const fs::directory_entry &entry : fs::recursive_directory_iterator(argument, error))
            if (entry.is_regular_file(error))
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else if (fs::is_regular_file(argument, error)) {
        inputs.push_back(argument);
    }
    return inputs;
}

bool readInput(const fs::path &file, std::vector<uint8_t> &bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or input>...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::fprintf(stderr, "Running: the empty input\n");
    std::fflush(stderr);
    // An allocation of no bytes, so that any read of it is caught.
    const auto empty = std::make_unique<uint8_t[]>(0);
    LLVMFuzzerTestOneInput(empty.get(), 0);
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> inputs = inputsOf(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "%s: no inputs\n", argv[i]);
            return 1;
        }
        for (const fs::path &input : inputs) {
            std::vector<uint8_t> bytes;
            if (!readInput(input, bytes)) {
                std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
                return 1;
            }
            // Named before it runs, so that the input behind a crash is the last one shown.
            std::fprintf(stderr, "Running: %s (%zu bytes)\n", input.c_str(), bytes.size());
            std::fflush(stderr);
            // A copy of its own, as libFuzzer gives: reading past the input's end is caught.
            std::vector<uint8_t> data(bytes);
            LLVMFuzzerTestOneInput(data.data(), data.size());
        }
        std::fprintf(stderr, "%s: %zu inputs ran\n", argv[i], inputs.size());
    }
    return 0;
}
