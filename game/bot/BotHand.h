#pragma once
// The bot's hands: every act of the bot is a raw touch or key event handed to the engine's input,
// exactly as a window would hand a person's (so recordings and the game see no difference). Acts
// are queued with the frames to wait before each, and one frame's worth is let go per frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace gs {
class Input;
}

class BotHand {
 public:
  // The fingers the bot uses: one holds the trigger on the play field while another presses
  // buttons, as two thumbs would.
  static constexpr int kFieldFinger = 0;
  static constexpr int kButtonFinger = 1;

  // A press and a release `holdFrames` later.
  void tap(gs::Vec2 at, int finger = kButtonFinger, int holdFrames = 2);
  void press(gs::Vec2 at, int finger);
  void move(gs::Vec2 to, int finger);
  void release(int finger);
  // A finger drawn from `from` to `to` over `frames` frames, then lifted (scrolling a list).
  void drag(gs::Vec2 from, gs::Vec2 to, int frames);
  // A key pressed and let go a frame later, by SDL key name ("R", "Space").
  void key(const std::string& name);
  // Waits this many frames before the next queued act.
  void pause(int frames);

  bool busy() const { return !mSteps.empty(); }
  bool holding(int finger) const;
  gs::Vec2 heldAt(int finger) const;
  // Lets the acts due this frame go to the input.
  void step(gs::Input& input);

 private:
  struct Step {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Wait } kind;
    int finger = 0;
    gs::Vec2 at;
    int keycode = 0;
    int waitFrames = 0;  // frames to wait after this act before the next
  };
  void add(Step step);

  std::vector<Step> mSteps;
  int mWait = 0;
  struct Held {
    int finger;
    gs::Vec2 at;
  };
  std::vector<Held> mHeld;
};
