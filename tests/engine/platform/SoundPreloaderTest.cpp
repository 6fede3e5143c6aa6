/*
 * Checks how sounds pass from the preloader's worker thread to whoever takes them. A fake decoder
 * notes which thread decoded each path and blocks on one chosen path, so a test can stop the
 * worker at a known point, look around and let it go. The preloader lives in an inner block inside
 * the decoder's lifetime, because its destruction frees what nobody took through that decoder.
 */
#include "engine/platform/SoundPreloader.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace ke {
namespace {

// A decoder that counts its calls by file and thread, and can be held inside a decode until released.
struct FakeDecoder {
    // Guards the two maps, which the worker and the test thread may both write.
    std::mutex mutex;
    std::map<std::string, int> calls;
    std::map<std::string, std::thread::id> threads;
    // Chunks handed out and not yet freed; anything but 0 at the end means a leak or a double
    // free.
    std::atomic<int> live{0};
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    // Read without the lock, so set it before the first request.
    std::string held;

    SoundPreloader::Decoded decode(const std::string& path) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls[path];
            threads[path] = std::this_thread::get_id();
        }
        if (path == held) {
            // A promise can be set only once, so decoding the held path a second time would throw.
            entered.set_value();
            released.wait();
        }
        if (path == "broken") return {nullptr, "not a sound"};
        ++live;
        return {new Mix_Chunk{}, ""};
    }
    void free(Mix_Chunk* chunk) {
        --live;
        delete chunk;
    }
};

SoundPreloader makePreloader(FakeDecoder& decoder) {
    return SoundPreloader([&decoder](const std::string& path) { return decoder.decode(path); },
                          [&decoder](Mix_Chunk* chunk) { decoder.free(chunk); });
}

TEST(SoundPreloaderTest, RequestedSoundsDecodeOnceOnAnotherThreadAndAreTakenOnce) {
    FakeDecoder decoder;
    decoder.held = "last";
    {
        SoundPreloader preloads = makePreloader(decoder);
        // "a" is asked for twice but must be decoded once.
        for (const char* path : {"a", "broken", "a", "last"}) preloads.request(path);
        // The worker takes them in order: once it is on the last, the others are decoded.
        decoder.entered.get_future().wait();
        std::optional<SoundPreloader::Decoded> a = preloads.take("a");
        ASSERT_TRUE(a && a->chunk);
        decoder.free(a->chunk);
        EXPECT_FALSE(preloads.take("a")) << "taken already";
        EXPECT_FALSE(preloads.take("never asked for"));
        std::optional<SoundPreloader::Decoded> broken = preloads.take("broken");
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->chunk, nullptr);
        EXPECT_EQ(broken->error, "not a sound");
        // The worker is still inside "last", which is never taken, so its chunk is left to the
        // preloader.
        decoder.release.set_value();
    }
    EXPECT_EQ(decoder.calls["a"], 1);
    EXPECT_NE(decoder.threads["a"], std::this_thread::get_id());
    EXPECT_EQ(decoder.calls["last"], 1);
    EXPECT_EQ(decoder.live, 0) << "a sound nobody took is freed with the preloader";
}

TEST(SoundPreloaderTest, TakingASoundTheWorkerHasNotReachedDecodesItAtOnce) {
    FakeDecoder decoder;
    decoder.held = "slow";
    {
        SoundPreloader preloads = makePreloader(decoder);
        preloads.request("slow");
        decoder.entered.get_future().wait();
        preloads.request("next");
        // The worker is stuck in "slow", so only the calling thread can decode this one.
        std::optional<SoundPreloader::Decoded> next = preloads.take("next");
        ASSERT_TRUE(next && next->chunk);
        decoder.free(next->chunk);

        std::future<std::optional<SoundPreloader::Decoded>> slow =
            std::async(std::launch::async, [&preloads] { return preloads.take("slow"); });
        EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
            << "one being decoded is waited for";
        decoder.release.set_value();
        std::optional<SoundPreloader::Decoded> taken = slow.get();
        ASSERT_TRUE(taken && taken->chunk);
        decoder.free(taken->chunk);
    }
    std::lock_guard<std::mutex> lock(decoder.mutex);
    EXPECT_EQ(decoder.threads["next"], std::this_thread::get_id());
    // The waiting take() must receive the worker's result instead of decoding again.
    EXPECT_EQ(decoder.calls["slow"], 1);
    EXPECT_EQ(decoder.calls["next"], 1) << "the worker skips what was taken off its list";
}

}  // namespace
}  // namespace ke
