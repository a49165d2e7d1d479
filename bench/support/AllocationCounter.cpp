/*
 * Replaces the C allocator's entry points with wrappers that count a request and forward it to the
 * C library. While recording is on, Count also hands the request to Record, which stores its call
 * stack in a fixed array. The reporting functions walk that array later, and Classify decides from
 * the loaded module of each frame whether a sample belongs to the program or the GL driver. They
 * pause recording while they work, since they allocate too, and put back the earlier state at the
 * end.
 */
#include "support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

// The program itself defines the C allocator's entry points, so every library it loads (the C++
// runtime's operator new, Bullet, SDL, the GL driver) allocates through them; each forwards to
// the C library's own allocator.
extern "C" {
// The C library's internal names for its allocator. The wrappers must forward to these, as calling
// malloc from malloc would recurse without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<uint64_t> g_allocations{0};
// Needs no atomic, since each thread touches only its own copy.
thread_local uint64_t t_allocations = 0;

// Site samples live in static storage: the recorder runs inside malloc.
constexpr int kDepth = 40;
// 32768 samples; with 8-byte pointers a Sample takes 336 bytes, so the array is about 10.5 MiB of
// static storage.
constexpr uint32_t kMaxSamples = 1u << 15;
struct Sample {
    void* frames[kDepth];
    int depth;
    bool mainThread;
    size_t bytes;
};
Sample g_samples[kMaxSamples];
std::atomic<uint32_t> g_sampleCount{0};
std::atomic<bool> g_recording{false};
std::thread::id g_recordingThread;
// Set while this thread is inside Record, so an allocation made by backtrace itself is counted but
// does not record again and recurse.
thread_local bool t_inRecorder = false;

// Kept out of line so that it has a stack frame of its own: Classify and the stack dump skip
// exactly two frames, this one and the allocator wrapper.
__attribute__((noinline)) void Record(size_t bytes) {
    if (t_inRecorder) return;
    // The atomic increment gives each thread its own slot. The counter keeps rising once the array
    // is full, which is how the report knows that samples were dropped.
    uint32_t slot = g_sampleCount.fetch_add(1, std::memory_order_relaxed);
    if (slot >= kMaxSamples) return;
    t_inRecorder = true;
    Sample& s = g_samples[slot];
    s.depth = backtrace(s.frames, kDepth);
    s.mainThread = std::this_thread::get_id() == g_recordingThread;
    s.bytes = bytes;
    t_inRecorder = false;
}

inline void Count(size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (g_recording.load(std::memory_order_relaxed)) [[unlikely]]
        Record(bytes);
}

// Finds the loaded module that holds an address. An address in no module gives a null base and the
// name "?", so callers can use the name without a null check.
const void* ModuleBase(const void* address, const char** name) {
    Dl_info info{};
    if (!dladdr(address, &info)) {
        *name = "?";
        return nullptr;
    }
    *name = info.dli_fname ? info.dli_fname : "?";
    return info.dli_fbase;
}

const char* BaseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool IsGraphicsLibrary(const char* name) {
    for (const char* part : {"dri", "libGL", "libEGL", "glapi", "gallium", "LLVM", "libgbm", "epoxy"})
        if (std::strstr(name, part)) return true;
    return false;
}

/// The GL function a call in this program went through: libepoxy's entry points are function
/// pointers, called as `call *pointer(%rip)`, so the six bytes before the return address name it.
std::string CalledGLFunction(const void* returnAddress) {
    const auto* ret = static_cast<const uint8_t*>(returnAddress);
    // On x86-64 the bytes ff 15 and a 4-byte displacement encode an indirect call through a
    // pointer relative to the next instruction. Any other bytes mean the call had another form,
    // and the result is empty.
    if (ret[-6] != 0xff || ret[-5] != 0x15) return "";
    int32_t displacement = 0;
    std::memcpy(&displacement, ret - 4, 4);
    Dl_info info{};
    // The displacement counts from the return address, so the sum is the address of the function
    // pointer variable, whose symbol carries the GL name: epoxy_glDrawArrays becomes glDrawArrays.
    if (!dladdr(ret + displacement, &info) || !info.dli_sname) return "";
    std::string name = info.dli_sname;
    if (name.rfind("epoxy_", 0) == 0) name.erase(0, 6);
    return name;
}

}  // namespace

namespace rd::bench {
uint64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
uint64_t ThreadAllocationCount() {
    return t_allocations;
}

void RecordAllocationSites(bool on) {
    if (on) {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before recording starts
        // The thread that turns recording on is the one later reported as the main thread.
        g_recordingThread = std::this_thread::get_id();
    }
    g_recording.store(on, std::memory_order_relaxed);
}

// The raw counter can exceed the array, so it is clamped: 40000 requests still give 32768 readable
// samples.
uint64_t RecordedAllocationSites() {
    return std::min(g_sampleCount.load(), kMaxSamples);
}

void ClearAllocationSites() {
    g_sampleCount.store(0);
}

// Only ever lowers the count; the next sample then overwrites the first dropped slot.
void ForgetAllocationSitesAfter(uint64_t kept) {
    if (kept < g_sampleCount.load()) g_sampleCount.store(uint32_t(kept));
}

namespace {

struct Origin {
    bool driver = false;
    const void* caller = nullptr;  ///< the innermost frame in this program
    const char* library = "?";     ///< the innermost library other than the C and C++ runtimes
    size_t libraryOffset = 0;      ///< of the innermost frame in it
};

// Walks outwards from the allocation to the first frame in this program. A graphics library met on
// the way marks the sample as the driver's; one further out than that frame is not looked at.
Origin Classify(const Sample& s, const void* exe) {
    Origin o;
    // Frames 0 and 1 are the recorder and the allocator entry point.
    for (int f = 2; f < s.depth; ++f) {
        const char* name = nullptr;
        const void* base = ModuleBase(s.frames[f], &name);
        // The allocator wrappers live in this program too, so starting at frame 0 would stop here
        // at once and blame the counter.
        if (base == exe) {
            o.caller = s.frames[f];
            break;
        }
        if (IsGraphicsLibrary(name)) o.driver = true;
        if (std::strcmp(o.library, "?") == 0 && !std::strstr(name, "libc.so") &&
            !std::strstr(name, "libstdc++")) {
            o.library = BaseName(name);
            o.libraryOffset = size_t(static_cast<const char*>(s.frames[f]) - static_cast<const char*>(base));
        }
    }
    // No program frame was found, either because the thread never ran our code or because the
    // stack is deeper than the 40 frames kept. Such samples count as the driver's.
    if (!o.caller) o.driver = true;
    return o;
}

// Any address inside this program would do; Classify's is at hand. The result is what frame
// modules are compared with and offsets are taken from.
const void* ProgramBase() {
    const char* name = nullptr;
    return ModuleBase(reinterpret_cast<const void*>(&Classify), &name);
}

}  // namespace

AllocationOrigins RecordedAllocationOrigins() {
    const bool was = g_recording.exchange(false);
    AllocationOrigins out;
    const void* exe = ProgramBase();
    const uint32_t n = uint32_t(RecordedAllocationSites());
    for (uint32_t i = 0; i < n; ++i) {
        const Sample& s = g_samples[i];
        // The thread is checked first, so a worker's sample is never split into driver and ours.
        if (!s.mainThread)
            ++out.otherThreads;
        else if (Classify(s, exe).driver)
            ++out.driver;
        else
            ++out.ours;
    }
    g_recording.store(was);
    return out;
}

std::string AllocationSiteReport(int top, double frames) {
    const bool was = g_recording.exchange(false);
    const void* exe = ProgramBase();
    struct Site {
        uint64_t count = 0;
        bool driver = false;
        bool mainThread = false;
        std::map<size_t, uint64_t> sizes;
    };
    // Samples with the same key text merge into one site. The key starts with m for the recording
    // thread or w for another, and ends with the caller's offset when there is one.
    std::map<std::string, Site> sites;
    std::vector<const void*> callers;
    const uint32_t n = uint32_t(RecordedAllocationSites());
    for (uint32_t i = 0; i < n; ++i) {
        const Sample& s = g_samples[i];
        Origin o = Classify(s, exe);
        char key[240];
        if (o.caller) {
            std::string gl = o.driver ? CalledGLFunction(o.caller) : "";
            char inner[96] = "";
            if (o.driver) std::snprintf(inner, sizeof(inner), " via %s+0x%zx", o.library, o.libraryOffset);
            std::snprintf(key, sizeof(key), "%c %s%s exe+0x%zx", s.mainThread ? 'm' : 'w',
                          gl.empty() ? (o.driver ? "(driver)" : "(our code)") : gl.c_str(), inner,
                          size_t(static_cast<const char*>(o.caller) - static_cast<const char*>(exe)));
            callers.push_back(o.caller);
        } else {
            std::snprintf(key, sizeof(key), "%c (no frame of ours) %s", s.mainThread ? 'm' : 'w', o.library);
        }
        Site& site = sites[key];
        ++site.count;
        site.driver = o.driver;
        site.mainThread = s.mainThread;
        ++site.sizes[s.bytes];
    }
    // Our functions by name: the program keeps its symbol table, which addr2line reads.
    std::map<std::string, std::string> functions;
    {
        std::sort(callers.begin(), callers.end());
        // Sorted and without duplicates, so each address is asked for once and the answers can be
        // read back in the same order.
        callers.erase(std::unique(callers.begin(), callers.end()), callers.end());
        std::string command = std::string("addr2line -f -C -e /proc/") + std::to_string(getpid()) + "/exe";
        for (const void* c : callers) {
            char hex[32];
            // A return address points past the call. One byte less lies inside the call
            // instruction, so the lookup names the calling function even when the call is its last
            // instruction.
            std::snprintf(hex, sizeof(hex), " 0x%zx",
                          size_t(static_cast<const char*>(c) - static_cast<const char*>(exe)) - 1);
            command += hex;
        }
        if (!callers.empty()) {
            if (FILE* pipe = popen(command.c_str(), "r")) {
                char line[1024];
                for (const void* c : callers) {
                    // addr2line -f prints two lines an address, the function and then file:line.
                    // Both must be read, or later names would shift to the wrong callers.
                    if (!std::fgets(line, sizeof(line), pipe)) break;
                    std::string function = line;
                    if (!function.empty() && function.back() == '\n') function.pop_back();
                    if (!std::fgets(line, sizeof(line), pipe)) break;  // file:line
                    char hex[32];
                    // Uses the offset without the step back, because the site keys were built that
                    // way and the lookup below compares the text.
                    std::snprintf(hex, sizeof(hex), "exe+0x%zx",
                                  size_t(static_cast<const char*>(c) - static_cast<const char*>(exe)));
                    functions[hex] = function;
                }
                pclose(pipe);
            }
        }
    }
    std::vector<std::pair<std::string, Site>> sorted(sites.begin(), sites.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
    double mine = 0, driver = 0, workers = 0;
    for (const auto& [key, site] : sorted) {
        if (!site.mainThread)
            workers += double(site.count);
        else if (site.driver)
            driver += double(site.count);
        else
            mine += double(site.count);
    }
    // Guards the divisions against zero frames; 120 samples over 60 frames print as 2.00.
    const double per = frames > 0 ? frames : 1;
    char line[512];
    std::snprintf(line, sizeof(line),
                  "allocation sites over %.0f frames (%u samples%s): main thread %.2f/frame from our code, "
                  "%.2f/frame inside the GL driver; other threads %.2f/frame\n",
                  frames, n, g_sampleCount.load() > kMaxSamples ? ", storage full" : "", mine / per,
                  driver / per, workers / per);
    std::string out = line;
    int shown = 0;
    for (const auto& [key, site] : sorted) {
        if (shown++ >= top) break;
        std::string function;
        // The offset ends the key, so the rest of the text from here is the name to look up. Sites
        // with no caller have none and print without a function.
        if (size_t at = key.find("exe+0x"); at != std::string::npos) {
            auto it = functions.find(key.substr(at));
            if (it != functions.end()) function = " in " + it->second;
        }
        std::snprintf(line, sizeof(line), "  %8.2f  %s%s\n", double(site.count) / per, key.c_str(),
                      function.c_str());
        out += line;
        // The commonest sizes tell the driver's structures apart.
        std::vector<std::pair<uint64_t, size_t>> sizes;
        for (const auto& [bytes, count] : site.sizes) sizes.push_back({count, bytes});
        // Sorting through reverse iterators puts the highest count first, and the larger size
        // first among equal counts.
        std::sort(sizes.rbegin(), sizes.rend());
        out += "            bytes:";
        for (size_t i = 0; i < sizes.size() && i < 6; ++i) {
            std::snprintf(line, sizeof(line), " %zu x%.2f", sizes[i].second, double(sizes[i].first) / per);
            out += line;
        }
        out += "\n";
    }
    g_recording.store(was);
    return out;
}
}  // namespace rd::bench

extern "C" {

void* malloc(size_t size) {
    Count(size);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    Count(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    // Shrinking or growing in place still asks the allocator; a realloc of null is a malloc.
    Count(size);
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) {
    size_t bytes = 0;
    // An overflowing product fails with ENOMEM before anything is counted, and the old block stays
    // as it was.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    Count(bytes);
    return __libc_realloc(p, bytes);
}

// Frees are not counted, so the totals only grow and measure requests, not live memory.
void free(void* p) {
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    // A power of two shares no bit with itself minus one: 16 & 15 is 0 and passes, 24 & 23 is 16
    // and is refused. Refused calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count(size);
    void* p = __libc_memalign(alignment, size);
    // Errors come back as the return value, and the caller's pointer is written only on success.
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

namespace rd::bench {
void DumpAllocationStacks(FILE* out) {
    const bool was = g_recording.exchange(false);
    const void* exe = ProgramBase();
    const uint32_t n = uint32_t(RecordedAllocationSites());
    for (uint32_t i = 0; i < n; ++i) {
        const Sample& s = g_samples[i];
        std::fprintf(out, "S %zu", s.bytes);
        // Unlike Classify, this goes through the whole stack and does not stop at the first
        // program frame.
        for (int f = 2; f < s.depth; ++f) {
            const char* name = nullptr;
            const void* base = ModuleBase(s.frames[f], &name);
            if (base == exe)
                std::fprintf(
                    out, " 0x%zx",
                    size_t(static_cast<const char*>(s.frames[f]) - static_cast<const char*>(exe)) - 1);
            else {
                Dl_info info{};
                if (dladdr(s.frames[f], &info) && info.dli_sname)
                    std::fprintf(out, " %s:%s", BaseName(name), info.dli_sname);
                else
                    std::fprintf(out, " %s", BaseName(name));
            }
        }
        std::fprintf(out, "\n");
    }
    g_recording.store(was);
}
}  // namespace rd::bench
