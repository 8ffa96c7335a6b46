// For targets of the entry points: the whole game running headless, with its real listeners.
#pragma once

namespace fuzz {

// The game started on the packaged assets in the input's writable folder (BeginInput) and
// stepped through the splash into its first scene. Started once per process; later inputs
// find it as the earlier ones left it, so a finding may need the inputs before it.
void StartGame();
// The game started afresh, as a player who has cleared stage 1 opens it: the splash, then the
// main scene. The clock stands still and the random numbers are pinned, so an input does the
// same on every run and a finding reproduces from that input alone.
void RestartGame();
// Frames of 1/60 s of the running game.
void StepGame(int frames);
// Whatever the game has written as the user file must read back at the next start.
void CheckUserFileReads();

}  // namespace fuzz
