#pragma once
// Drives the HTTP client from the frame loop: while this component lives, the world polls the
// client once per frame, after the routines. It belongs to the world it was made in, so a world
// that is reset takes its hook along and the next request makes a new pump.
#include "engine/core/Component.h"

#include <cstddef>

namespace engine {

class HttpPump : public Component {
public:
    // Name of the object that carries the pump.
    static constexpr const char* kObjectName = "HttpPump";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::size_t hookId_ = 0;
};

}  // namespace engine
