#pragma once

// Where a remote value came from.
enum class FetchSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };
