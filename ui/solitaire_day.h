// The solitaire day in the main window: "Next Phase", the campaign ticker and
// the speed bar call the turn sequencer, and start-up's resume reaches the
// real orders phase, date texts, control, display stacks and sighting.
#pragma once
