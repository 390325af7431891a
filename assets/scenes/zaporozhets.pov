#version 3.7;

// Zaporozhets: a tiny rounded Soviet two-door of the early 1960s with its
// engine in the back, a humped roof flowing into the tail and round lamps set
// into the wings.

#include "common.inc"

#declare Red = rgb <0.50, 0.035, 0.03>;
#declare Paint = CarPaint(Red, 0.1)

#declare HalfW = 0.70;
#declare XF = 1.06;
#declare XR = -0.96;
#declare TyreR = 0.29;

// ------------------------------------------------------------------ body ---
#declare SideP = array[19] {
  <1.60, 0.32>, <1.665, 0.42>, <1.67, 0.56>, <1.60, 0.70>, <1.40, 0.785>, <1.0, 0.84>,
  <0.55, 0.885>, <0.30, 1.15>, <0.10, 1.38>, <-0.15, 1.445>, <-0.50, 1.44>, <-0.85, 1.33>,
  <-1.20, 1.09>, <-1.50, 0.84>, <-1.655, 0.62>, <-1.67, 0.44>, <-1.60, 0.32>, <-1.3, 0.28>,
  <1.3, 0.28>
}
#declare PlanHalf = array[9] {
  <1.675, 0.20>, <1.64, 0.46>, <1.52, 0.62>, <1.25, 0.69>, <0.6, HalfW>, <-0.6, HalfW>,
  <-1.30, 0.685>, <-1.58, 0.58>, <-1.68, 0.30>
}
#declare FrontHalf = array[8] {
  <0.60, 0.23>, <0.685, 0.36>, <HalfW, 0.58>, <0.69, 0.80>, <0.645, 0.94>, <0.56, 1.22>,
  <0.44, 1.42>, <0.2, 1.47>
}
#declare BodyShape = intersection {
  SideShape(SideP, 2)
  PlanShape(MirrorPlan(PlanHalf))
  FrontShape(MirrorFront(FrontHalf), -3, 3)
}
#declare BodyC = <0, 0.7, 0>;

#declare Windows = union {
  // door window and the rear quarter light behind it
  intersection {
    Inflate(BodyShape, BodyC, <1, 1.002, 1.008>)
    union {
      SideFlat(array[5] { <0.50, 0.93>, <0.29, 1.20>, <0.12, 1.36>, <-0.36, 1.38>, <-0.36, 0.93> }, 3)
      SideShape(array[6] { <-0.45, 0.94>, <-0.45, 1.37>, <-0.62, 1.365>, <-0.84, 1.28>, <-1.02, 1.10>, <-1.06, 0.95> }, 3)
    }
    box { <-2, 0.9, -1>, <2, 2, 1> }
  }
  // windscreen
  intersection {
    Inflate(BodyShape, BodyC, <1.004, 1.004, 1>)
    FrontFlat(array[4] { <0.60, 0.92>, <0.47, 1.37>, <-0.47, 1.37>, <-0.60, 0.92> }, 0.08, 0.7)
  }
  // small rear window on the hump
  intersection {
    Inflate(BodyShape, BodyC, <1.004, 1.004, 1>)
    FrontFlat(array[4] { <0.46, 1.03>, <0.40, 1.36>, <-0.40, 1.36>, <-0.46, 1.03> }, -1.22, -0.80)
  }
  texture { T_DarkGlass }
}

#declare WindowTrim = intersection {
  Inflate(BodyShape, BodyC, <1, 1.002, 1.005>)
  difference {
    SideShape(array[8] { <0.53, 0.91>, <0.30, 1.21>, <0.12, 1.385>, <-0.36, 1.40>, <-0.64, 1.385>, <-0.86, 1.30>, <-1.05, 1.10>, <-1.09, 0.91> }, 3)
    SideShape(array[8] { <0.50, 0.93>, <0.28, 1.19>, <0.12, 1.36>, <-0.36, 1.38>, <-0.62, 1.365>, <-0.84, 1.28>, <-1.02, 1.10>, <-1.06, 0.93> }, 4)
  }
  texture { T_Chrome }
}

// ---------------------------------------------------------------- details --
#declare Front = union {
  // round headlamps set into the front of the wings
  #for (Z, -1, 1, 2)
    object { RoundLamp(0.092) rotate y * Z * 10 translate <1.615, 0.645, Z * 0.47> }
    // the wing swells forward around each lamp
    sphere { 0, 1 scale <0.075, 0.102, 0.102> translate <1.555, 0.645, Z * 0.47> texture { Paint } }
    // round indicators low on the nose
    object { RoundLamp(0.032) translate <1.655, 0.50, Z * 0.36> texture { T_Indicator } }
  #end
  // the chrome moustache across the nose and the strip up the bonnet
  intersection {
    Inflate(BodyShape, BodyC, <1.006, 1.006, 1.006>)
    union {
      box { <1.55, 0.545, -0.26>, <1.8, 0.57, 0.26> }
      box { <1.0, 0.0, -0.025>, <1.8, 2, 0.025> }
    }
    texture { T_Chrome }
  }
  // slim chrome bumper with over-riders
  intersection {
    difference {
      Inflate(PlanShape(MirrorPlan(PlanHalf)), <0, 0, 0>, <1.03, 1, 1.04>)
      PlanShape(MirrorPlan(PlanHalf))
    }
    box { <1.2, 0.35, -1>, <2, 0.41, 1> }
    texture { T_Chrome }
  }
  #for (Z, -1, 1, 2)
    superellipsoid { <0.4, 0.4> scale <0.045, 0.08, 0.022> translate <1.71, 0.39, Z * 0.24> texture { T_Chrome } }
  #end
}

#declare SideTrim = union {
  intersection {
    Inflate(BodyShape, BodyC, <1.002, 1, 1.006>)
    box { <-1.6, 0.60, -1>, <1.6, 0.614, 1> }
    texture { T_Chrome }
  }
  box { <-0.25, 0.84, -HalfW - 0.02>, <-0.14, 0.852, HalfW + 0.02> texture { T_Chrome } }
  object { Mirror(T_Chrome) scale 0.75 translate <0.52, 0.93, -0.66> }
  // engine cooling louvres on the rear flank
  #for (I, 0, 5)
    box { <-1.38 + I * 0.045, 0.78, -HalfW + 0.05>, <-1.36 + I * 0.045, 0.92, -0.55> texture { T_Mesh } }
  #end
}

#declare Shuts = union {
  box { <0.56, 0.31, -1>, <0.566, 0.95, -HalfW + 0.012> }
  box { <-0.41, 0.31, -1>, <-0.404, 0.95, -HalfW + 0.012> }
  box { <0.56, 0.31, HalfW - 0.012>, <0.566, 0.95, 1> }
  box { <-0.41, 0.31, HalfW - 0.012>, <-0.404, 0.95, 1> }
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.02, TyreR + 0.05, 2 * HalfW, 0.30)
    object { Shuts }
    texture { Paint }
  }
  object { Windows }
  object { WindowTrim }
  object { Front }
  object { SideTrim }
  FourWheels(XF, XR, 0.60, TyreR, 0.14, 0.175, 0, Paint)
}

// ---------------------------------------------------------------- scene ----
CarCamera(<3.6, 1.55, -5.0>, <0.25, 0.70, -0.3>, 35)
SoftLights(<-5, 13, -8>, 6, rgb 1.25, <8, 4, -8>, rgb 0.35)
SkyAndGround(rgb <0.30, 0.50, 0.80>, rgb <0.88, 0.91, 0.93>, rgb <0.47, 0.49, 0.43>)
