#pragma once

namespace engine::ui {

// Where a linear layout puts a child across its flow: a vertical layout reads the horizontal gravities, a
// horizontal layout the vertical ones.
enum class Gravity { None, Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

struct Margin {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// How a child of a horizontal or vertical layout is placed; an absolute layout ignores it.
struct LayoutParameter {
    Gravity gravity = Gravity::None;
    Margin margin;
};

}  // namespace engine::ui
