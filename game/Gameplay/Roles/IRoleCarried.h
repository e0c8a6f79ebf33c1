#pragma once
// Things a character can carry that it must let go of when it dies or leaves the world: a balloon
// tied to its body, and a self-destruct box strapped to it.
namespace Gameplay::Roles {

// A balloon tied to a body part (on the part or below it).
class ITiedBalloon {
public:
    virtual ~ITiedBalloon() = default;
    virtual void Detatch() = 0;
};

// A self-destruct box carried in the character's hierarchy.
class ISelfDestructBox {
public:
    virtual ~ISelfDestructBox() = default;
    virtual void Explode(float delay) = 0;
};

}  // namespace Gameplay::Roles
