/*
 * Maps a typed 16-bit character to its effect by scanning a fixed table. Escape asks the window to
 * quit. Some punctuation keys set the playback command in state.n. Space moves state.hl to the
 * next lift set.
 */
#include "input/key_handler.h"

#include <array>

namespace vva {
namespace {

enum class KeyAction { kQuit, kCommand, kNextLift };

struct KeyBinding {
  char16_t code;
  KeyAction action;
  std::int16_t command;
};

// Tested in this order; every binding whose character matches acts.
constexpr std::array kKeyBindings{
    KeyBinding{kEscapeCode, KeyAction::kQuit, 0},
    KeyBinding{u'-', KeyAction::kCommand, PlaybackCommand::kRunBackward},
    KeyBinding{u'+', KeyAction::kCommand, PlaybackCommand::kRunForward},
    KeyBinding{u',', KeyAction::kCommand, PlaybackCommand::kRunForward},
    KeyBinding{u'/', KeyAction::kCommand, PlaybackCommand::kStepBackward},
    KeyBinding{u'*', KeyAction::kCommand, PlaybackCommand::kStepForward},
    KeyBinding{u'.', KeyAction::kCommand, PlaybackCommand::kStepForward},
    KeyBinding{u' ', KeyAction::kNextLift, 0},
};

}  // namespace

void OnPictureKey(PlaybackState& state, QuitRequest& quit, char16_t code) {
  for (const KeyBinding& binding : kKeyBindings) {
    // Each character appears once in the table, so at most one binding acts.
    if (binding.code != code) continue;
    switch (binding.action) {
      case KeyAction::kQuit:
        quit.QuitProgram();
        return;  // reached only when a test stands in for the window
      case KeyAction::kCommand:
        // The new command replaces whatever state.n held.
        state.n = binding.command;
        break;
      case KeyAction::kNextLift:
        // After kLiftSets - 1, hl wraps back to 0.
        state.hl = static_cast<std::int16_t>((state.hl + 1) % kLiftSets);
        break;
    }
  }
}

}  // namespace vva
