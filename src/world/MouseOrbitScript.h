#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class GameObject;

// The garage camera's orbit around the vehicle on show: while the player
// drags on the scene's drag surface the camera turns around the target and
// rises or sinks within the pitch limits; otherwise it circles slowly on its
// own. Each frame it glides toward its goal pose. The drag gains apply per
// frame, so drag and idle speeds follow the frame rate; the glide follows
// frame time.
class MouseOrbitScript : public Described<MouseOrbitScript> {
public:
    Ref<GameObject> target;
    float distance = 10;
    float lerpSpeed = 15;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    bool isDrag = false;
    Quat rotation;
    Vec3 position;
    float x = 0;
    float y = 0;

    void Start() override;
    void Update() override;

    void HandleDragEvent();
    void OnPointerDrag();
    void OnEndDrag();
    static float ClampAngle(float angle, float min, float max);

    static const TypeInfo& describe();

private:
    void Turn();
    void GlideToGoal();
};

}  // namespace brenko
