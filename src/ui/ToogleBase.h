#pragma once
// What the three switch components share: the flag they control and the channel they raise.
// On the first frame the flag is read and drawn without animation; a tap flips, draws, writes
// the flag, saves and raises (the order of the last two is the variant's).
#include "platform/core/Behaviour.h"
#include "ui/TypeToogle.h"

namespace rd {

class BoolEventChannelSO;

class ToogleBase : public Behaviour {
public:
    BoolEventChannelSO* _boolEventChannelSO = nullptr;  ///< may be empty
    TypeToogle _type = TypeToogle::TooggleMusic;

    bool isOn() const { return _isOn; }
    void Start() override;
    virtual void ClickMe();

protected:
    /// Draws the state; `animate` is false on the first frame.
    virtual void Draw(bool animate) = 0;
    virtual bool RaiseBeforeSave() const { return false; }
    virtual bool PlaysClick() const { return true; }

    bool _isOn = false;

private:
    void WriteFlag();
};

}  // namespace rd
