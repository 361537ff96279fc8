// The display-effect table's load over a generated effects file far larger than any real one: thousands of
// effect records of sixteen keys, read through the path settings the way the game reads them at start-up and
// on every change of module.
#include "core/data/GlobalFuncs.h"
#include "core/data/Path.h"
#include "core/seams/Messages.h"
#include "core/world/DisplayEffects.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// The load must produce exactly this many effects, or the run stops with an error; the bitmap
// record comes on top of it and is counted separately below.
constexpr int Effect_Count = 20000;

// A program folder holding only Data/Effects.txt, written once for all runs and removed at exit.
class TBench_Effects_Folder {
public:
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder, so
    // each process gets its own. Folder_ keeps a trailing slash because it is handed to
    // Set_Base_Folder and has "Data" appended directly.
    TBench_Effects_Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murk_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        Folder_ = pattern + "/";
        std::filesystem::create_directories(Folder_ + "Data");
        // The file opens with a title line, the *BEGIN* marker and two empty lines, then one
        // bitmap record declaring four sheets, FX_Sheet1.BMP to FX_Sheet4.BMP.
        std::string text = "Display effects\r\n*BEGIN*\r\n\r\n\r\n";
        text += "Number Of Effect Bitmaps := 4\r\n";
        for (int b = 1; b <= 4; ++b)
            text += "Bitmap " + std::to_string(b) + " Name := FX_Sheet" + std::to_string(b) + ".BMP\r\n";
        // Each effect record follows an empty line. Every third record (e = 3, 6, 9, ...) is
        // Directional, with 8 frames on one line; the rest are Frames, with 12 frames at four per
        // line.
        for (int e = 1; e <= Effect_Count; ++e) {
            const bool directional = e % 3 == 0;
            text += "\r\nName := Effect " + std::to_string(e) + "\r\n";
            text += std::string("Type := ") + (directional ? "Directional" : "Frames") + "\r\n";
            // e % 4 + 1 cycles through 1 to 4, so every index names one of the four declared
            // sheets; e = 5 gives index 2.
            text += "Bitmap Index := " + std::to_string(e % 4 + 1) + "\r\n";
            text += "Bitmap Square X Offset := 256\r\nBitmap Square Y Offset := 64\r\n";
            text += "Bitmap Start Xpos := 0\r\nBitmap Start Ypos := " + std::to_string(e % 50) + "\r\n";
            text += "Bitmap End Xpos := 0\r\nBitmap End Ypos := " + std::to_string(e % 50) + "\r\n";
            text += "Bitmap Picture Width := 32\r\nBitmap Picture Height := 32\r\n";
            text += directional ? "Total Number Of Frames := 8\r\nFrames Per Line := 8\r\n"
                                : "Total Number Of Frames := 12\r\nFrames Per Line := 4\r\n";
            text += "Animation Loop Count := 1\r\nAnimation Speed := 100\r\n";
            // Odd records get TRUE and even ones FALSE, so both spellings are parsed.
            text += std::string("Damage FX At End := ") + (e % 2 ? "TRUE" : "FALSE") + "\r\n";
        }
        text += "*END*\r\n";
        // Binary mode writes the CR LF pairs unchanged, so Size_ equals the bytes on disk that the
        // throughput figure is based on.
        std::ofstream out(Folder_ + "Data/Effects.txt", std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) throw std::runtime_error("cannot write the effects file");
        Size_ = text.size();
    }
    // The error_code overload of remove_all reports a failure without throwing from the
    // destructor.
    ~TBench_Effects_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(Folder_, ec);
    }

    const std::string& Folder() const { return Folder_; }
    size_t Size() const { return Size_; }

private:
    std::string Folder_;
    size_t Size_ = 0;
};

void BM_Load_Display_Effects(benchmark::State& state) {
    // A function-local static, built on the first call and shared by later runs, so writing the
    // file is never timed.
    static const TBench_Effects_Folder folder;
    // The base folder, path settings and message sink are global. They are replaced for the run,
    // and after the loop they are cleared or restored in the reverse order.
    const std::string saved_base = Base_Folder();
    Set_Base_Folder(folder.Folder());
    Install_Path_Settings(std::make_unique<TPath_Settings>());
    auto sink = std::make_shared<TRecording_Message_Sink>();
    Install_Message_Sink(sink);
    int64_t records = 0;
    for (auto _ : state) {
        const bool loaded = Load_Display_Effects();
        if (!loaded || Display_Effect_Count() != Effect_Count) {
            state.SkipWithError("the generated file did not load cleanly");
            break;
        }
        // Effect_Count + 1 per load, i.e. 20001.
        records += Display_Effect_Count() + 1; // the bitmap record too
        // Reading a field of the last effect keeps the load from being optimised away.
        benchmark::DoNotOptimize(Get_Display_Effect(Effect_Count)->Speed);
    }
    Free_Display_Effects();
    Install_Message_Sink(nullptr);
    Install_Path_Settings(nullptr);
    Set_Base_Folder(saved_base);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(folder.Size()));
    // kIsRate divides the total by elapsed time, giving records per second.
    state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(folder.Size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Load_Display_Effects)->Unit(benchmark::kMillisecond);

} // namespace
