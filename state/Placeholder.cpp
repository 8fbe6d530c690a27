namespace Quavera {}
