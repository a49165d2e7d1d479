#pragma once
// A whole-scene loader behind a curtain and a touch blocker; no game flow uses them.
#include "base/Singleton.h"

namespace rd {

class GameObject;
class Image;

class UIAllGame : public Singleton<UIAllGame> {
public:
    Ref<Image> _loadingScene;
    Ref<GameObject> _preventTouchUI;

    void DisableTouchUI();
    void EnableTouchUI();
    void LoadScene(int id);
    Coroutine IELoadScene(int id, bool isEnableTouchUI);
    void DoEndFade();
};

}  // namespace rd
