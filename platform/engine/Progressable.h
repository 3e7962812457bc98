#pragma once

// A node that shows a percentage (a loading bar, a progress timer); the progress tween drives it.

namespace engine {

class Progressable {
public:
    virtual ~Progressable() = default;
    virtual double percentage() const = 0;
    virtual void setPercentage(double percent) = 0;
};

} // namespace engine
