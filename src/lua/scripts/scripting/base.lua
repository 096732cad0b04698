-- The base script: what every state has before "Main.lua" runs. Content may bring its own.
local Event = require "scripting.event"

UpdateBeat = Event.New()
LateUpdateBeat = Event.New()
FixedUpdateBeat = Event.New()

require "scripting.vectors"
require "scripting.shapes"
require "scripting.runtime"
require "scripting.collections"
require "scripting.injection"
