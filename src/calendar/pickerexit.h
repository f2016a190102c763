#pragma once

// How a picker screen was left: refused before it opened (the date picker without today's
// era), confirmed, cancelled with its "取消" button, or closed by its close box.
enum class PickerExit { Refused, Confirmed, Cancelled, Closed };
