#pragma once

#include <functional>

#include "engine/content/picture.h"

/// An Ogg Theora file of the pictures that `draw` makes. All have one size, whose sides are multiples of 16.
Engine::Bytes EncodeTheora(int frameCount, int frameRate, const std::function<Engine::Picture(int frame)>& draw);
