#pragma once
// A loaded sound, shared by everyone who plays it. The samples live in the audio backend;
// the clip carries what the game may ask about it.
#include <cstdint>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string path, std::string name, double length, std::uint64_t handle)
        : path_(std::move(path)), name_(std::move(name)), length_(length), handle_(handle) {}

    // Resource path it was loaded under ("Audio/ClickBtn").
    const std::string& path() const { return path_; }
    // Last part of the path ("ClickBtn").
    const std::string& name() const { return name_; }
    // Length in seconds.
    double length() const { return length_; }
    // The backend's key for its samples.
    std::uint64_t handle() const { return handle_; }

private:
    friend class Audio;
    std::string path_;
    std::string name_;
    double length_;
    std::uint64_t handle_;
};

}  // namespace engine
