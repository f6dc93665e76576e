#pragma once

// The entries of the services panel; the numbers are scene data.
enum class ServiceType { Trash = 0, CashCounter = 1, Cashier = 2, Cleaner = 3, DriveThru = 4 };
