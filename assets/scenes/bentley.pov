#version 3.7;

// Bentley: a long, dark green grand touring coupe with a tall matrix grille,
// twin round headlamps each side and a muscular rear haunch.

#include "common.inc"

#declare Green = rgb <0.012, 0.085, 0.045>;
#declare Paint = CarPaint(Green, 0.3)

#declare HalfW = 0.975;
#declare XF = 1.55;
#declare XR = -1.30;
#declare TyreR = 0.36;

// ------------------------------------------------------------------ body ---
#declare SideP = array[17] {
  <2.38, 0.30>, <2.43, 0.45>, <2.42, 0.70>, <2.34, 0.80>, <2.0, 0.86>, <1.3, 0.92>,
  <0.6, 0.97>, <-0.4, 0.99>, <-1.3, 1.03>, <-2.0, 1.02>, <-2.32, 0.96>, <-2.425, 0.80>,
  <-2.43, 0.50>, <-2.36, 0.30>, <-1.8, 0.25>, <0.0, 0.24>, <1.8, 0.25>
}
#declare PlanHalf = array[8] {
  <2.445, 0.35>, <2.40, 0.66>, <2.22, 0.89>, <1.8, 0.965>, <0.3, 0.955>, <-1.3, HalfW>,
  <-2.2, 0.90>, <-2.43, 0.60>
}
#declare FrontHalf = array[6] {
  <0.87, 0.22>, <0.95, 0.36>, <HalfW, 0.62>, <0.955, 0.88>, <0.89, 0.99>, <0.70, 1.04>
}
#declare BodyShape = intersection {
  SideShape(SideP, 2)
  PlanShape(MirrorPlan(PlanHalf))
  FrontShape(MirrorFront(FrontHalf), -3, 3)
}
#declare BodyC = <0, 0.6, 0>;

// ------------------------------------------------------------ glasshouse ---
#declare GlassSide = array[10] {
  <0.72, 0.92>, <0.64, 0.965>, <-0.05, 1.34>, <-0.30, 1.395>, <-0.75, 1.40>, <-1.20, 1.34>,
  <-1.75, 1.13>, <-2.10, 1.02>, <-1.0, 0.93>, <0.0, 0.92>
}
#declare GlassFront = array[4] {
  <0.885, 0.88>, <0.86, 0.99>, <0.64, 1.35>, <0.45, 1.41>
}
#declare House = intersection {
  SideShape(GlassSide, 2)
  FrontShape(MirrorFront(GlassFront), -3, 3)
}
#declare HouseC = <-0.7, 0.85, 0>;

#declare Windows = union {
  intersection {
    Inflate(House, HouseC, <1, 1.002, 1.006>)
    SideShape(array[9] { <0.55, 1.00>, <0.20, 1.20>, <-0.10, 1.345>, <-0.35, 1.37>, <-0.80, 1.365>, <-1.15, 1.31>, <-1.45, 1.18>, <-1.60, 1.04>, <-0.5, 1.005> }, 3)
    box { <-3, 1.0, -2>, <3, 2, 2> }
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.79, 0.98>, <0.59, 1.34>, <-0.59, 1.34>, <-0.79, 0.98> }, -0.3, 1.0)
  }
  intersection {
    Inflate(House, HouseC, <1.003, 1.003, 1>)
    FrontFlat(array[4] { <0.78, 1.05>, <0.55, 1.34>, <-0.55, 1.34>, <-0.78, 1.05> }, -2.3, -1.3)
  }
  texture { T_DarkGlass }
}

#declare WindowTrim = intersection {
  Inflate(House, HouseC, <1, 1.002, 1.004>)
  difference {
    SideShape(array[9] { <0.59, 0.985>, <0.21, 1.215>, <-0.10, 1.365>, <-0.35, 1.39>, <-0.80, 1.385>, <-1.17, 1.33>, <-1.48, 1.19>, <-1.65, 1.03>, <-0.5, 0.99> }, 3)
    SideShape(array[9] { <0.55, 1.00>, <0.20, 1.20>, <-0.10, 1.345>, <-0.35, 1.37>, <-0.80, 1.365>, <-1.15, 1.31>, <-1.45, 1.18>, <-1.60, 1.04>, <-0.5, 1.005> }, 4)
  }
  texture { T_Chrome }
}

// ---------------------------------------------------------------- details --
#declare GrilleOutline = array[4] { <0.30, 0.40>, <0.33, 0.62>, <0.31, 0.78>, <0.15, 0.81> }
#declare GrilleInner = array[4] { <0.265, 0.43>, <0.295, 0.62>, <0.28, 0.75>, <0.14, 0.775> }

#declare Front = union {
  // tall matrix grille standing proud of the nose
  difference {
    FrontShape(MirrorFront(GrilleOutline), 2.30, 2.47)
    FrontShape(MirrorFront(GrilleInner), 2.35, 2.6)
    texture { T_Chrome }
  }
  intersection {
    FrontShape(MirrorFront(GrilleInner), 2.30, 2.43)
    texture { T_Mesh }
  }
  intersection {
    FrontShape(MirrorFront(GrilleInner), 2.30, 2.455)
    union {
      #for (I, -12, 12)
        box { <2.3, -0.5, -0.006>, <2.46, 0.5, 0.006> rotate x * 45 translate <0, 0.6, I * 0.035> }
        box { <2.3, -0.5, -0.006>, <2.46, 0.5, 0.006> rotate -x * 45 translate <0, 0.6, I * 0.035> }
      #end
    }
    texture { T_Chrome }
  }
  // two round lamps per side, the outer one larger
  #for (Z, -1, 1, 2)
    object { RoundLamp(0.098) rotate y * Z * 28 translate <2.365, 0.70, Z * 0.70> }
    object { RoundLamp(0.066) rotate y * Z * 14 translate <2.425, 0.68, Z * 0.475> }
    // lower intakes with matrix mesh and a chrome frame
    intersection {
      Inflate(BodyShape, BodyC, <1.005, 1, 1.003>)
      FrontShape(array[6] { <0.45, 0.32>, <0.42, 0.38>, <0.46, 0.50>, <0.80, 0.50>, <0.86, 0.42>, <0.80, 0.32> }, 2.2, 3)
      texture { T_Mesh }
      scale <1, 1, Z>
    }
    intersection {
      Inflate(BodyShape, BodyC, <1.008, 1, 1.005>)
      box { <2.2, 0.505, 0.46>, <3, 0.52, 0.80> }
      texture { T_Chrome }
      scale <1, 1, Z>
    }
  #end
  intersection {
    Inflate(BodyShape, BodyC, <1.005, 1, 1>)
    box { <2.3, 0.30, -0.32>, <3, 0.37, 0.32> }
    texture { T_Mesh }
  }
}

#declare SideTrim = union {
  // chrome vent behind the front wheel
  intersection {
    Inflate(BodyShape, BodyC, <1.002, 1, 1.006>)
    box { <0.95, 0.55, -2>, <1.12, 0.62, 2> }
    texture { T_Chrome }
  }
  intersection {
    Inflate(BodyShape, BodyC, <1.001, 1, 1.004>)
    box { <-0.89, 0.30, -2>, <1.14, 0.32, 2> }
    texture { T_Chrome }
  }
  box { <-0.45, 0.92, -HalfW - 0.014>, <-0.25, 0.935, HalfW + 0.014> texture { T_Chrome } }
  object { Mirror(Paint) translate <0.52, 1.03, -0.86> }
}

#declare Shuts = union {
  box { <0.62, 0.27, -2>, <0.626, 1.0, -HalfW + 0.006> }
  box { <-0.82, 0.27, -2>, <-0.814, 1.02, -HalfW + 0.006> }
  box { <0.62, 0.27, HalfW - 0.006>, <0.626, 1.0, 2> }
  box { <-0.82, 0.27, HalfW - 0.006>, <-0.814, 1.02, 2> }
  texture { T_ArchLiner }
}

union {
  difference {
    object { BodyShape }
    ArchCuts(XF, XR, TyreR + 0.02, TyreR + 0.045, 2 * HalfW, 0.33)
    object { Shuts }
    texture { Paint }
  }
  object { House texture { Paint } }
  object { Windows }
  object { WindowTrim }
  object { Front }
  object { SideTrim }
  FourWheels(XF, XR, 0.83, TyreR, 0.265, 0.27, 7, T_Alu)
}

// ---------------------------------------------------------------- scene ----
CarCamera(<6.0, 1.6, -5.6>, <1.0, 0.56, -0.78>, 34)
SoftLights(<-6, 11, -9>, 7, rgb <1.2, 1.12, 1.0>, <9, 4, -8>, rgb 0.3)
SkyAndGround(rgb <0.36, 0.50, 0.72>, rgb <0.93, 0.88, 0.80>, rgb <0.52, 0.50, 0.47>)
